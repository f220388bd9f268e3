// Console lines read and run: the input is a script, one command a line, run against the
// screen of an application that shows nothing, on virtual time.

#include "app/Console.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PlatformClock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

namespace {

// Virtual seconds a script may wait in all; a longer wait is left pending.
constexpr double kVirtualBound = 3600;
constexpr double kStartEpoch = 1797069600.0;

// The application's home for the run: a temporary folder.
std::string& fuzzHome()
{
    static std::string path;
    return path;
}

// libFuzzer ends a run with exit(). Registered once the home is made, this runs after whatever
// the inputs started later has written its last (handlers run in reverse order of registration,
// and objects made later are destroyed first).
void removeFuzzHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(fuzzHome(), ignored);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string home = (std::filesystem::temp_directory_path() / "kovaline-fuzz-XXXXXX").string();
    if (!mkdtemp(home.data()))
        std::abort();
    fuzzHome() = home;
    std::atexit(removeFuzzHome);
    kovaline::HomeFolder::set(home);
    kovaline::PlatformClock::setVirtual(kStartEpoch);
    NSRunLoop::mainRunLoop().bindToCurrentThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& loop = NSRunLoop::mainRunLoop();
    std::ostringstream out;
    {
        bool finished = false;
        kovaline::Console console(out, [&finished] { finished = true; });
        std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
        for (std::string line; std::getline(script, line);)
            console.enqueue(line);
        console.finishInput();
        loop.runFor(kVirtualBound);
        // What is still pending belongs to this console: it goes before the console does.
        loop.reset();
    }
    return 0;
}
