#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A folder of resources: files by name and type, string tables ("<table>.strings", in
// "<language>.lproj" folders for the user's preferred languages) and the information keys of
// its "Info.json". The main bundle is the application's resources folder: KOVALINE_RESOURCES,
// else the folder the build was made from.
class NSBundle {
public:
    static std::shared_ptr<NSBundle> mainBundle();
    // Nothing when the path is not a folder.
    static std::shared_ptr<NSBundle> bundleWithPath(const std::string& path);

    explicit NSBundle(std::string path);

    const std::string& bundlePath() const { return path_; }

    // The resource "<name>.<type>" (type may be empty), at the top of the bundle or in the
    // folder of a preferred language.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type) const;

    // The text of the key in the table ("Localizable" when empty) of the best language; the
    // value when the key is missing and the value is not empty, else the key.
    std::string localizedStringForKey(const std::string& key, const std::string& value,
        const std::string& table) const;

    nlohmann::json infoDictionary() const;
    std::optional<nlohmann::json> objectForInfoDictionaryKey(const std::string& key) const;

private:
    std::vector<std::string> localizationFolders() const;
    const std::map<std::string, std::string>* tableNamed(const std::string& table) const;

    const std::string path_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::optional<std::map<std::string, std::string>>> tables_;
};
