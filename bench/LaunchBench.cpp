// Launch of the kovaline executable to its first screen against the same executable's --help,
// which loads the same libraries and then only prints: each started as a new process, taking
// turns round by round, the application in a warm home (its first run walked through once) and
// against the stand-in service in this process.

#include "bench/PairedRounds.h"
#include "service/lib/StandInService.h"
#include "tests/support/ChildProcessArguments.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLaunchRounds = 25;
// A screen begins with this at the start of a line; the console prints it in one flush.
constexpr std::string_view kScreenStart = "\nscreen ";

// One run of the executable: the seconds until its first screen was printed (when it prints
// one) and until it ended, and the CPU seconds it used in all; negative when it could not be
// started or failed.
struct Run {
    double firstScreen = -1;
    double ended = -1;
    double cpu = -1;
};

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Starts the executable with the arguments and the environment variable, its standard output
// read here and its standard error dropped.
Run runExecutable(std::vector<std::string> arguments, const std::string& variable)
{
    const kovaline::ChildProcessArguments childArguments(std::move(arguments), { variable });
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, childArguments.argv()[0], &actions, nullptr, childArguments.argv(), childArguments.envp());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    Run run;
    std::string printed = "\n";
    std::array<char, 4096> buffer {};
    for (ssize_t read; spawned == 0 && (read = ::read(output[0], buffer.data(), buffer.size())) > 0;) {
        printed.append(buffer.data(), static_cast<std::size_t>(read));
        if (run.firstScreen < 0 && printed.find(kScreenStart) != std::string::npos && printed.back() == '\n')
            run.firstScreen = since();
    }
    close(output[0]);
    int status = 0;
    rusage used {};
    if (spawned != 0 || wait4(child, &status, 0, &used) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    run.ended = since();
    run.cpu = seconds(used.ru_utime) + seconds(used.ru_stime);
    return run;
}

// A warm home for the application: a temporary folder whose first run is done.
class WarmHome {
public:
    WarmHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kovaline-launch-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~WarmHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WarmHome(const WarmHome&) = delete;
    WarmHome& operator=(const WarmHome&) = delete;

    bool made() const { return !path_.empty(); }
    // The application's arguments with this home, running the script.
    std::vector<std::string> arguments(const std::string& script) const
    {
        return { KOVALINE_EXECUTABLE, "--home", path_ + "/app", "--keychain-key", path_ + "/keychain.key", "--script", script };
    }
    std::string emptyScript() const { return path_ + "/empty.txt"; }

private:
    std::string path_;
};

// Counters: the median and spread over the rounds of the launch to the first screen against
// --help's whole run, both sides' median times, the launch's time until the process ended, and
// both processes' CPU time in all (which the machine's load moves far less than wall time).
void BM_LaunchToFirstScreen(benchmark::State& state)
{
    kovaline::StandInService service;
    WarmHome home;
    if (!service.start() || !home.made())
        return state.SkipWithError("no stand-in service or no home folder");
    const std::string serviceVariable = "KOVALINE_SERVICE_URL=" + service.baseUrl();
    std::FILE* empty = std::fopen(home.emptyScript().c_str(), "w");
    if (empty)
        std::fclose(empty);
    const auto launch = home.arguments(home.emptyScript());
    const std::vector<std::string> help { KOVALINE_EXECUTABLE, "--help" };
    // The first run, then a launch that warms the caches as any earlier start would.
    if (runExecutable(home.arguments(KOVALINE_SCRIPTS_DIR "/first-run.txt"), serviceVariable).ended < 0
        || runExecutable(launch, serviceVariable).firstScreen < 0)
        return state.SkipWithError("the application did not start or printed no screen");
    enum Side : std::size_t { Launch, Help, LaunchEnded, LaunchCpu, HelpCpu };
    kovaline::PairedRounds rounds(5);
    for (auto _ : state) {
        const bool helpFirst = rounds.rounds() % 2 == 0;
        Run helped = helpFirst ? runExecutable(help, serviceVariable) : Run {};
        const Run launched = runExecutable(launch, serviceVariable);
        if (!helpFirst)
            helped = runExecutable(help, serviceVariable);
        if (launched.firstScreen < 0 || helped.ended < 0)
            return state.SkipWithError("a run failed");
        rounds.add(Launch, launched.firstScreen);
        rounds.add(LaunchEnded, launched.ended);
        rounds.add(Help, helped.ended);
        rounds.add(LaunchCpu, launched.cpu);
        rounds.add(HelpCpu, helped.cpu);
        rounds.endRound();
        state.SetIterationTime(launched.firstScreen);
    }
    state.counters["ratio_median"] = rounds.ratio(Launch, Help, 0.5);
    state.counters["ratio_p10"] = rounds.ratio(Launch, Help, 0.1);
    state.counters["ratio_p90"] = rounds.ratio(Launch, Help, 0.9);
    state.counters["ended_ratio_median"] = rounds.ratio(LaunchEnded, Help, 0.5);
    state.counters["cpu_ratio_median"] = rounds.ratio(LaunchCpu, HelpCpu, 0.5);
    state.counters["cpu_ratio_p90"] = rounds.ratio(LaunchCpu, HelpCpu, 0.9);
    state.counters["launch_cpu_ms"] = rounds.time(LaunchCpu, 0.5) * 1000;
    state.counters["help_cpu_ms"] = rounds.time(HelpCpu, 0.5) * 1000;
    state.counters["first_screen_ms"] = rounds.time(Launch, 0.5) * 1000;
    state.counters["ended_ms"] = rounds.time(LaunchEnded, 0.5) * 1000;
    state.counters["help_ms"] = rounds.time(Help, 0.5) * 1000;
    state.counters["rounds"] = static_cast<double>(rounds.rounds());
}

}

BENCHMARK(BM_LaunchToFirstScreen)->UseManualTime()->Iterations(kLaunchRounds)->Unit(benchmark::kMillisecond);
