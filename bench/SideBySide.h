#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace kovaline {

// Times the project's code and its reference in the same iterations and reports both, with
// their ratios, as counters. The benchmark's own time is the project's (register it with
// `UseManualTime`).
//
//     SideBySide side(state);
//     for (auto _ : state)
//         side.run([&] { ourReader(); }, [&] { bareParse(); });
//     side.report();
class SideBySide {
public:
    explicit SideBySide(benchmark::State& state);

    // One iteration: both sides once, taking turns at going first so that neither always
    // finds the caches warmed by the other.
    template <class Project, class Reference>
    void run(Project&& project, Reference&& reference)
    {
        Span ours;
        if (project_.runs % 2 == 0) {
            ours = measure(project);
            reference_.add(measure(reference));
        } else {
            reference_.add(measure(reference));
            ours = measure(project);
        }
        project_.add(ours);
        state_.SetIterationTime(ours.wall);
    }

    // Counters: the reference's wall time per iteration, the wall and CPU ratios and, when each
    // iteration handles a number of items, both sides' items per second.
    void report(double itemsPerIteration = 0);

private:
    struct Span {
        double wall = 0;
        double cpu = 0;
    };
    struct Totals {
        double wall = 0;
        double cpu = 0;
        long runs = 0;
        void add(const Span& span)
        {
            wall += span.wall;
            cpu += span.cpu;
            ++runs;
        }
    };

    static double processCpuSeconds();
    template <class Work>
    static Span measure(Work& work)
    {
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        return { std::chrono::duration<double>(end - start).count(), processCpuSeconds() - cpuStart };
    }

    benchmark::State& state_;
    Totals project_;
    Totals reference_;
};

}
