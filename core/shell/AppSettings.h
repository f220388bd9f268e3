#pragma once

#include <string>

namespace kovaline {

// The identifiers and keys the application ships with, and its service address: the settings
// file "settings.json" of the main bundle.
//
//     CrashReporter::installWithAppIdentifier(AppSettings::valueForKey(AppSettings::kCrashReporterAppId));
class AppSettings {
public:
    static constexpr const char* kServiceBaseUrl = "serviceBaseUrl";
    static constexpr const char* kCrashReporterAppId = "crashReporterAppId";
    static constexpr const char* kSharingKitAppKey = "sharingKitAppKey";
    static constexpr const char* kWeChatAppId = "weChatAppId";
    static constexpr const char* kWeChatAppSecret = "weChatAppSecret";
    static constexpr const char* kYiXinAppId = "yiXinAppId";
    static constexpr const char* kBackendAppId = "backendAppId";
    static constexpr const char* kBackendClientKey = "backendClientKey";

    // The text of the setting; empty when the file or the key is missing or not a text.
    static std::string valueForKey(const std::string& key);
};

}
