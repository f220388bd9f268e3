#include "shared_utils/foundation/NSString+SUStringCategory.h"

#include "platform/foundation/CFStringTransform.h"
#include "platform/foundation/Md5.h"
#include "shared_utils/foundation/HtmlReader.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/foundation/TextMemo.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace {

// Names remembered with their pinyin: a large address book's worth in each generation (about
// 5 MB when full).
constexpr std::size_t kPinyinMemoCapacity = 50000;

// Transliteration leaves ASCII as it is but for spaces, which the key drops anyway, so an ASCII
// name's key is the name lowered without its spaces.
std::optional<std::string> asciiKey(const std::string& string)
{
    std::string key;
    key.reserve(string.size());
    for (const unsigned char c : string) {
        if (c >= 0x80)
            return std::nullopt;
        if (c != ' ')
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return key;
}

}

namespace SUStringCategory {

std::string md5(const std::string& string)
{
    const auto digest = kovaline::md5Digest(std::string_view(string).substr(0, string.find('\0')));
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const unsigned char byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0f];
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
    // A contact's name is keyed when the address book is read, again when its section is
    // chosen, and at every search: transliteration is by far the costliest step of all three.
    if (auto key = asciiKey(string))
        return std::move(*key);
    static kovaline::TextMemo memo(kPinyinMemoCapacity);
    if (auto known = memo.find(string))
        return *known;
    auto key = icu::UnicodeString::fromUTF8(string);
    CFStringTransform(key, kCFStringTransformMandarinLatin);
    CFStringTransform(key, kCFStringTransformStripDiacritics);
    key.findAndReplace(icu::UnicodeString(u' '), icu::UnicodeString());
    std::string lowered;
    key.toLower(icu::Locale::getRoot()).toUTF8String(lowered);
    memo.remember(string, lowered);
    return lowered;
}

std::shared_ptr<NSAttributedString> htmlToAttributedString(const std::string& string)
{
    return htmlToAttributedStringUsingEncoding(string, NSUnicodeStringEncoding);
}

// Texts are UTF-8, so their bytes in a Unicode encoding read back as the same text; in ASCII
// only when every character is ASCII.
std::shared_ptr<NSAttributedString> htmlToAttributedStringUsingEncoding(const std::string& string,
    NSStringEncoding encoding)
{
    const bool ascii = std::all_of(string.begin(), string.end(), [](unsigned char c) { return c < 0x80; });
    const bool readable = encoding == NSUTF8StringEncoding || encoding == NSUnicodeStringEncoding
        || (encoding == NSASCIIStringEncoding && ascii);
    return readable ? kovaline::HtmlReader::read(string) : nullptr;
}

std::string trim(const std::string& string)
{
    return *SUStringUtils::trim(string);
}

}
