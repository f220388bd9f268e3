#pragma once

#include <optional>
#include <string>

namespace kovaline {

// The hosted backend client as the application starts it: initialised once with an application
// identifier and a client key, and asked nothing else. It records what it was given.
class BackendClient {
public:
    static void initializeWithApplicationId(const std::string& applicationId, const std::string& clientKey);

    static std::optional<std::string> applicationId();
    static bool isInitialized();
    // Whether the key given at initialisation equals this one; the key itself is not handed out.
    static bool hasClientKey(const std::string& clientKey);
};

}
