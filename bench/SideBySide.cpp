/*
 * Turns the totals that run gathers for the project and its reference into benchmark counters. CPU
 * is the whole process's, so it includes every thread.
 */
#include "bench/SideBySide.h"

namespace kovaline {

SideBySide::SideBySide(benchmark::State& state)
    : state_(state)
{
}

void SideBySide::report(double itemsPerIteration)
{
    // Without runs on both sides, or without any reference time, there is nothing to divide by, so
    // no counter is set.
    if (project_.runs == 0 || reference_.runs == 0 || reference_.wall <= 0)
        return;
    // This is the mean per iteration: 0.5 s over 10 runs gives 50 ms.
    state_.counters["reference_ms"] = benchmark::Counter(reference_.wall * 1000 / static_cast<double>(reference_.runs));
    state_.counters["ratio"] = benchmark::Counter(project_.wall / reference_.wall);
    if (reference_.cpu > 0)
        state_.counters["cpu_ratio"] = benchmark::Counter(project_.cpu / reference_.cpu);
    if (itemsPerIteration <= 0 || project_.wall <= 0)
        return;
    state_.counters["items_per_s"] = benchmark::Counter(itemsPerIteration * static_cast<double>(project_.runs) / project_.wall);
    state_.counters["reference_items_per_s"]
        = benchmark::Counter(itemsPerIteration * static_cast<double>(reference_.runs) / reference_.wall);
}

double SideBySide::processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}
