/*
 * Keeps the process-wide locale and preferred-language list in one shared settings object guarded
 * by its mutex. Each getter fills its value from the environment on first use and returns the
 * stored value afterwards, so the environment is read at most once per settings object. The
 * setters replace the stored value outright. Replacing the locale, and destroying the settings
 * object, both announce a change through LocalTimeSettings.
 */
#include "platform/foundation/NSLocale.h"

#include "platform/foundation/LocalTimeSettings.h"
#include "platform/foundation/SharedInstances.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>

namespace {

constexpr const char* kDefaultLocale = "en_US_POSIX";
constexpr const char* kDefaultLanguage = "en";

// The device's settings; fresh ones for every test.
struct LocaleSettings {
    // Announces a change when the settings are destroyed, as setCurrentLocale does when it
    // replaces the locale.
    ~LocaleSettings() { kovaline::LocalTimeSettings::changed(); }

    std::mutex mutex;
    std::optional<std::string> locale;
    std::optional<std::vector<std::string>> languages;
};

// An unset variable and one set to the empty string both give the fallback.
std::string environmentOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::vector<std::string> splitLanguages(const std::string& list)
{
    std::vector<std::string> languages;
    std::istringstream in(list);
    // Empty entries are skipped: "fr,,en," gives {"fr", "en"}.
    for (std::string language; std::getline(in, language, ',');) {
        if (!language.empty())
            languages.push_back(language);
    }
    return languages;
}

}

NSLocale NSLocale::currentLocale()
{
    const auto settings = kovaline::sharedInstance<LocaleSettings>();
    std::lock_guard lock(settings->mutex);
    if (!settings->locale)
        settings->locale = environmentOr("KOVALINE_LOCALE", kDefaultLocale);
    return NSLocale(*settings->locale);
}

void NSLocale::setCurrentLocale(const NSLocale& locale)
{
    const auto settings = kovaline::sharedInstance<LocaleSettings>();
    {
        std::lock_guard lock(settings->mutex);
        settings->locale = locale.identifier_;
    }
    // Called after the lock is released, so anything it sets off can read currentLocale() without
    // waiting on this mutex.
    kovaline::LocalTimeSettings::changed();
}

NSLocale NSLocale::localeWithLocaleIdentifier(const std::string& identifier)
{
    return NSLocale(identifier);
}

std::vector<std::string> NSLocale::preferredLanguages()
{
    const auto settings = kovaline::sharedInstance<LocaleSettings>();
    std::lock_guard lock(settings->mutex);
    if (!settings->languages)
        settings->languages = splitLanguages(environmentOr("KOVALINE_LANGUAGES", kDefaultLanguage));
    return *settings->languages;
}

void NSLocale::setPreferredLanguages(std::vector<std::string> languages)
{
    const auto settings = kovaline::sharedInstance<LocaleSettings>();
    std::lock_guard lock(settings->mutex);
    settings->languages = std::move(languages);
}
