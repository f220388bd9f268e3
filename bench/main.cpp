/*
 * Runs the benchmarks inside a throwaway home folder, with the main run loop bound to the thread
 * that runs them. Shared state is torn down before that folder is removed.
 */
#include "platform/foundation/DeviceKey.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/SharedInstances.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The benchmarks' home: a fresh temporary folder, removed when they end.
class TemporaryHome {
public:
    TemporaryHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kovaline-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place. On failure path_ stays empty and main stops with
        // 1.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        kovaline::HomeFolder::set(path_);
        kovaline::DeviceKey::setPath(path_ + "/keychain.key");
    }
    ~TemporaryHome()
    {
        std::error_code ignored;
        // The error code keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool made() const { return !path_.empty(); }

private:
    std::string path_;
};

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TemporaryHome home;
    if (!home.made())
        return 1;
    // The benchmarks wait on the main run loop from this thread, so it must be bound before any
    // benchmark runs.
    NSRunLoop::mainRunLoop().bindToCurrentThread();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // What the benchmarks left queued or shared goes while the process can still release it.
    NSRunLoop::mainRunLoop().reset();
    kovaline::SharedInstances::resetAll();
    return 0;
}
