// The kovaline application: runs against the operator service on the real clock (or a virtual
// one that only wait moves), driven from the console or a script file.

#include "app/Console.h"
#include "core/model/ServiceAddress.h"
#include "core/shell/AppDelegate.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/DeviceKey.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/uikit/UIApplication.h"
#include "resources/CompositionRoot.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

// When this variable is set, the settings' address is not applied.
constexpr const char* kServiceUrlVariable = "KOVALINE_SERVICE_URL";

// The settings' address, unless the environment names another.
void chooseServiceAddress()
{
    // Only whether the variable exists matters here, not its value.
    if (std::getenv(kServiceUrlVariable))
        return;
    // When the settings have no such entry, the service address is left as it is.
    if (auto url = kovaline::AppSettings::text("service", "baseUrl"))
        kovaline::ServiceAddress::setBaseUrl(*url);
}

// Feeds the console from standard input, one line at a time, on a thread of its own.
std::thread readStandardInput(kovaline::Console& console)
{
    // `console` is captured by reference, so it must outlive the thread; `main` joins the thread
    // before the console goes out of scope.
    return std::thread([&console] {
        auto& loop = NSRunLoop::mainRunLoop();
        // Each line is handed to the main loop rather than enqueued here, because the console is
        // used on the main thread only; `line` is copied into the lambda because the loop variable
        // is reused.
        for (std::string line; std::getline(std::cin, line);)
            loop.post([&console, line] { console.enqueue(line); });
        // Posted after the last line, at end of input or on a read error.
        loop.post([&console] { console.finishInput(); });
    });
}

}

int main(int argc, char** argv)
{
    CLI::App options { "Kovaline: the data-bank application, on the console" };
    std::string home;
    std::string keychainKey;
    std::string script;
    options.add_option("--home", home, "Folder of the application's data (default: KOVALINE_HOME or ~/.local/share/kovaline)");
    options.add_option("--keychain-key", keychainKey,
        "File of the device key that seals the keychain (default: KOVALINE_KEYCHAIN_KEY or "
        "$XDG_CONFIG_HOME/kovaline/keychain.key, ~/.config when unset)");
    options.add_option("--script", script, "File of console commands to run instead of standard input")->check(CLI::ExistingFile);
    bool virtualClock = false;
    options.add_flag("--virtual-clock", virtualClock,
        "Run on a virtual clock that only wait moves forward, once the replies in flight have landed, "
        "instead of the real one; each screen is printed once the replies asked for have landed");
    // Returns from `main` when parsing fails or help is asked for.
    CLI11_PARSE(options, argc, argv);

    if (!home.empty())
        kovaline::HomeFolder::set(home);
    if (!keychainKey.empty())
        kovaline::DeviceKey::setPath(keychainKey);
    // The virtual clock starts at the current real time.
    if (virtualClock)
        kovaline::PlatformClock::setVirtual(kovaline::PlatformClock::now());
    auto& loop = NSRunLoop::mainRunLoop();
    // The loop is bound to this thread before anything is installed or posted.
    loop.bindToCurrentThread();
    chooseServiceAddress();
    // `install` returns the entries registered twice; any such entry stops the start with a
    // failure status.
    if (auto refused = kovaline::CompositionRoot::install(); !refused.empty()) {
        for (const auto& entry : refused)
            std::cerr << "kovaline: cannot start: the " << entry << " is registered twice\n";
        return EXIT_FAILURE;
    }

    // The console echoes commands only when they come from a script, so its output shows what ran.
    kovaline::Console console(std::cout, [&loop] { loop.stop(); }, !script.empty());
    std::cout << "Kovaline on " << kovaline::ServiceAddress::baseUrl() << "; type help for the commands\n";
    // The launch runs as the loop's first task. The initial "screen" command is enqueued before
    // any script line, and before any line the reader posts later.
    loop.post([&console, script] {
        UIApplication::sharedApplication()->launch(std::make_shared<AppDelegate>(), "Main");
        console.enqueue("screen");
        if (script.empty())
            return;
        std::ifstream file(script);
        // Every script line is queued before `finishInput`, so the run ends once the whole script
        // is done.
        for (std::string line; std::getline(file, line);)
            console.enqueue(line);
        console.finishInput();
    });
    std::thread reader;
    if (script.empty())
        reader = readStandardInput(console);
    loop.run();
    // Without a script, `onFinished_` fires only after `finishInput`, which the reader posts last,
    // so the reader has left its loop by then.
    if (reader.joinable())
        reader.join();
    // The registrations are reset only after the loop and the reader have ended.
    kovaline::CompositionRoot::reset();
    return 0;
}
