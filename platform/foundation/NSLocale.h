#pragma once

#include <string>
#include <utility>
#include <vector>

// The device's locale and the user's preferred languages. The locale is "en_US_POSIX" and the
// languages are "en" unless KOVALINE_LOCALE and KOVALINE_LANGUAGES (comma-separated, most
// preferred first) say otherwise; tests set them with the setters.
class NSLocale {
public:
    static NSLocale currentLocale();
    static void setCurrentLocale(const NSLocale& locale);
    static NSLocale localeWithLocaleIdentifier(const std::string& identifier);

    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);

    const std::string& localeIdentifier() const { return identifier_; }

    bool operator==(const NSLocale&) const = default;

private:
    explicit NSLocale(std::string identifier) : identifier_(std::move(identifier)) { }

    std::string identifier_;
};
