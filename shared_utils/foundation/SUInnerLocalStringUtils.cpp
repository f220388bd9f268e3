/*
 * Looks up the library's own texts. It tries the folder of the user's first language inside the
 * library bundle, then a shipped language with the same base, and last the bundle's default table.
 */
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"

#include "platform/foundation/NSLocale.h"
#include "shared_utils/foundation/SUInnerBundleUtils.h"

#include <array>

namespace {

constexpr const char* kLocalStringTable = "SULocalizable";
constexpr const char* kLanguageFolderType = "lproj";
// The languages the library ships, in the order a partial match tries them.
constexpr std::array<const char*, 2> kShippedLanguages = {"en", "zh-Hans"};

std::string lookUp(const NSBundle& bundle, const std::string& key)
{
    return bundle.localizedStringForKey(key, "", kLocalStringTable);
}

// The text from the language folder, when the library bundle has that folder.
std::optional<std::string> lookUpInLanguage(const NSBundle& library, const std::string& language,
    const std::string& key)
{
    const auto folder = library.pathForResource(language, kLanguageFolderType);
    const auto bundle = folder ? NSBundle::bundleWithPath(*folder) : nullptr;
    if (!bundle)
        return std::nullopt;
    return lookUp(*bundle, key);
}

}

std::string SUInnerLocalStringUtils::getInnerStringWithKey(const std::string& key)
{
    const auto library = SUInnerBundleUtils::sharedUtilsBundle();
    // When the library bundle was not recognised, the main bundle's table answers and no language
    // is chosen.
    if (library == NSBundle::mainBundle())
        return lookUp(*library, key);
    const auto languages = NSLocale::preferredLanguages();
    if (languages.empty())
        return lookUp(*library, key);
    const std::string& language = languages.front();
    // A language folder that exists ends the search with its answer, even when its table lacks the
    // key.
    if (auto text = lookUpInLanguage(*library, language, key))
        return *text;
    const auto dash = language.find('-');
    if (dash == std::string::npos)
        return lookUp(*library, key);
    const std::string base = language.substr(0, dash);
    // Only the part before the first dash is compared: "zh-Hant-TW" without its own folder tries
    // "zh-Hans", while "fr-FR" matches nothing and falls to the default table.
    for (const char* candidate : kShippedLanguages) {
        if (!std::string(candidate).starts_with(base))
            continue;
        if (auto text = lookUpInLanguage(*library, candidate, key))
            return *text;
    }
    return lookUp(*library, key);
}
