#include "shared_utils/foundation/NSString+SUStringCategory.h"

#include "platform/foundation/CFStringTransform.h"
#include "platform/foundation/Md5.h"
#include "shared_utils/foundation/SUStringUtils.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace SUStringCategory {

std::string md5(const std::string& string)
{
    const auto digest = kovaline::md5Digest(std::string_view(string).substr(0, string.find('\0')));
    std::string hex;
    for (const unsigned char byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

std::string MD5(const std::string& string)
{
    std::string hex = md5(string);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
    return hex;
}

std::string pinyin(const std::string& string)
{
    std::string key = string;
    CFStringTransform(key, kCFStringTransformMandarinLatin);
    CFStringTransform(key, kCFStringTransformStripDiacritics);
    std::erase(key, ' ');
    std::string lowered;
    return icu::UnicodeString::fromUTF8(key).toLower(icu::Locale::getRoot()).toUTF8String(lowered);
}

std::string trim(const std::string& string)
{
    return *SUStringUtils::trim(string);
}

}
