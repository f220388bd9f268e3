#pragma once

#include <optional>
#include <string>

namespace kovaline {

// The crash reporter as the application starts it: installed once with an application
// identifier, passive afterwards. It records what it was given so that a test can read it.
class CrashReporter {
public:
    static void installWithAppIdentifier(const std::string& appIdentifier);

    static std::optional<std::string> installedAppIdentifier();
    static int installCount();
};

}
