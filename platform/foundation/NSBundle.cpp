/*
 * Finds resources, string tables and Info.json values inside one bundle folder.
 * localizationFolders builds the search order from the preferred languages, and both
 * pathForResource and tableNamed walk that order, with the first hit winning. Parsed string tables
 * are cached by file path under mutex_, failed parses included, so each .strings file is read at
 * most once per bundle object. The main bundle is held as a shared instance, not as a static.
 */
#include "platform/foundation/NSBundle.h"

#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSLocale.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/StringsFile.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

constexpr const char* kDefaultTable = "Localizable";
constexpr const char* kDevelopmentLanguage = "en";
constexpr const char* kInfoFile = "/Info.json";

std::string resourcesFolder()
{
    // The environment variable wins only when it is set and not empty; an empty value falls back
    // to the build-time folder.
    if (const char* fromEnvironment = std::getenv("KOVALINE_RESOURCES"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return KOVALINE_RESOURCES_DIR;
}

bool isFolder(const std::string& path)
{
    bool isDirectory = false;
    // A failed stat reads as "not a folder", so a missing path and an unreadable one look the
    // same.
    return NSFileManager::defaultManager().fileExistsAtPath(path, isDirectory) && isDirectory;
}

bool isFile(const std::string& path)
{
    bool isDirectory = false;
    // Anything stat reports that is not a directory counts as a file here.
    return NSFileManager::defaultManager().fileExistsAtPath(path, isDirectory) && !isDirectory;
}

// The main bundle of the current run; fresh for every test.
struct MainBundle {
    std::shared_ptr<NSBundle> bundle = std::make_shared<NSBundle>(resourcesFolder());
};

}

std::shared_ptr<NSBundle> NSBundle::mainBundle()
{
    return kovaline::sharedInstance<MainBundle>()->bundle;
}

std::shared_ptr<NSBundle> NSBundle::bundleWithPath(const std::string& path)
{
    if (!isFolder(path))
        return nullptr;
    return std::make_shared<NSBundle>(path);
}

NSBundle::NSBundle(std::string path)
    : path_(std::move(path))
{
}

// The folders to search, best first: each preferred language and its shorter forms
// (zh-Hans-CN, zh-Hans, zh), the development language, then the top of the bundle.
std::vector<std::string> NSBundle::localizationFolders() const
{
    std::vector<std::string> languages;
    // Duplicates are kept: "en-GB" and "en-US" both add "en", and the development language may
    // repeat, which only costs an extra stat.
    for (std::string language : NSLocale::preferredLanguages()) {
        while (!language.empty()) {
            languages.push_back(language);
            const auto dash = language.rfind('-');
            language = dash == std::string::npos ? std::string() : language.substr(0, dash);
        }
    }
    languages.push_back(kDevelopmentLanguage);
    std::vector<std::string> folders;
    for (const std::string& language : languages) {
        const std::string folder = path_ + "/" + language + ".lproj";
        // Languages without a folder in the bundle are skipped without notice.
        if (isFolder(folder))
            folders.push_back(folder);
    }
    // The top of the bundle is always last, so the list is never empty.
    folders.push_back(path_);
    return folders;
}

std::optional<std::string> NSBundle::pathForResource(const std::string& name, const std::string& type) const
{
    const std::string fileName = type.empty() ? name : name + "." + type;
    // An empty name or any ".." is refused, so a name cannot reach outside the bundle through
    // parent references.
    if (name.empty() || fileName.find("..") != std::string::npos)
        return std::nullopt;
    const std::string atTop = path_ + "/" + fileName;
    // The top is checked first, so a top-level file shadows its localized copies; this check also
    // matches a folder of that name.
    if (NSFileManager::defaultManager().fileExistsAtPath(atTop))
        return atTop;
    for (const std::string& folder : localizationFolders()) {
        const std::string candidate = folder + "/" + fileName;
        if (NSFileManager::defaultManager().fileExistsAtPath(candidate))
            return candidate;
    }
    return std::nullopt;
}

// The table of the first folder that has one; a table is read once.
const std::map<std::string, std::string>* NSBundle::tableNamed(const std::string& table) const
{
    for (const std::string& folder : localizationFolders()) {
        const std::string path = folder + "/" + table + ".strings";
        // A folder without this table falls through to the next language.
        if (!isFile(path))
            continue;
        // Only the cache is locked; the stat above runs unlocked.
        std::lock_guard lock(mutex_);
        auto cached = tables_.find(path);
        if (cached == tables_.end()) {
            const auto text = NSFileManager::defaultManager().contentsAtPath(path);
            // A file that cannot be read or parsed is cached as nothing and never retried.
            cached = tables_.emplace(path, text ? kovaline::StringsFile::parse(*text) : std::nullopt).first;
        }
        // A cached failure returns null at once instead of trying the next folder, so a broken
        // table hides those of lower languages. The pointer stays valid after the lock is released
        // because map nodes do not move and no entry is erased.
        return cached->second ? &*cached->second : nullptr;
    }
    return nullptr;
}

std::string NSBundle::localizedStringForKey(const std::string& key, const std::string& value,
    const std::string& table) const
{
    if (const auto* entries = tableNamed(table.empty() ? kDefaultTable : table)) {
        if (const auto found = entries->find(key); found != entries->end())
            return found->second;
    }
    // Example: key "Send" missing with value "" gives "Send"; with value "Send it" gives "Send
    // it".
    return value.empty() ? key : value;
}

nlohmann::json NSBundle::infoDictionary() const
{
    const auto text = NSFileManager::defaultManager().contentsAtPath(path_ + kInfoFile);
    if (!text)
        return nlohmann::json::object();
    // Parsing without exceptions: malformed JSON yields a discarded value, which is not an object
    // and so becomes an empty object.
    auto info = nlohmann::json::parse(*text, nullptr, false);
    return info.is_object() ? info : nlohmann::json::object();
}

std::optional<nlohmann::json> NSBundle::objectForInfoDictionaryKey(const std::string& key) const
{
    // Info.json is read and parsed again for every key asked.
    const nlohmann::json info = infoDictionary();
    const auto found = info.find(key);
    if (found == info.end())
        return std::nullopt;
    return *found;
}
