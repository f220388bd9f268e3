#include "shared_utils/ui/UIColor+SUUiColorCategory.h"

#include "platform/foundation/StringTrimming.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace SUUiColorCategory {
namespace {

// Each channel is a byte divided by this value, which maps it into 0 to 1.
constexpr float kChannelMaximum = 255.0f;
// An alpha below this counts as absent in a packed number, so 0xRRGGBB with its top byte at zero
// becomes opaque.
constexpr float kNoAlpha = 0.000001f;
// The length is checked before any prefix is stripped, so "#FFF" is rejected here already.
constexpr std::size_t kShortestColourText = 6;
constexpr std::size_t kDigitsWithoutAlpha = 6;
constexpr std::size_t kDigitsWithAlpha = 8;

float channel(std::int64_t hex, int shift)
{
    // For example, hex 0x80FF0000 with shift 16 gives 0xFF / 255, which is 1.0 for red.
    return static_cast<float>((hex >> shift) & 0xFF) / kChannelMaximum;
}

// The channel pairs of a colour text, alpha first when given; none for a text that is no colour.
struct HexPairs {
    std::optional<float> alpha;
    std::array<float, 3> rgb {};
};

std::optional<float> readPair(const std::string& digits, std::size_t at)
{
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        char digit = digits[i];
        if (!std::isxdigit(static_cast<unsigned char>(digit)))
            return std::nullopt;
        // Letters can be read as digit - 'A' + 10 because parse uppercases the text first; "C8"
        // gives 12 * 16 + 8, which is 200, divided by 255.
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : digit - 'A' + 10);
    }
    return static_cast<float>(value) / kChannelMaximum;
}

std::optional<HexPairs> parse(const std::string& text)
{
    // Surrounding blanks go first, then the text is uppercased, so "0x", "0X" and lowercase digits
    // are all accepted.
    std::string digits = kovaline::trimmingWhitespaceAndNewlines(text);
    std::transform(digits.begin(), digits.end(), digits.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (digits.size() < kShortestColourText)
        return std::nullopt;
    // "0X" is stripped before "#", so "0X#AABBCC" reduces to the six digits AABBCC.
    if (digits.starts_with("0X"))
        digits.erase(0, 2);
    if (digits.starts_with("#"))
        digits.erase(0, 1);
    if (digits.size() != kDigitsWithoutAlpha && digits.size() != kDigitsWithAlpha)
        return std::nullopt;
    HexPairs pairs;
    std::size_t at = 0;
    // With eight digits the first pair is the alpha, and red, green and blue start at digit 2.
    if (digits.size() == kDigitsWithAlpha) {
        pairs.alpha = readPair(digits, 0);
        if (!pairs.alpha)
            return std::nullopt;
        at = 2;
    }
    for (auto& value : pairs.rgb) {
        auto pair = readPair(digits, at);
        if (!pair)
            return std::nullopt;
        value = *pair;
        at += 2;
    }
    return pairs;
}

UIColor make(const HexPairs& pairs, float alpha)
{
    return UIColor::colorWithRed(pairs.rgb[0], pairs.rgb[1], pairs.rgb[2], alpha);
}

}

UIColor colorWithHex(std::int64_t hex, float alpha)
{
    return UIColor::colorWithRed(channel(hex, 16), channel(hex, 8), channel(hex, 0), alpha);
}

UIColor colorWithHex(std::int64_t hex)
{
    float alpha = channel(hex, 24);
    return colorWithHex(hex, alpha < kNoAlpha ? 1.0f : alpha);
}

UIColor colorWithHexString(const std::string& text, float alpha)
{
    auto pairs = parse(text);
    if (!pairs)
        return UIColor::clearColor();
    // The alpha pair from the text is ignored here; only the given alpha counts, and a negative
    // value means opaque.
    return make(*pairs, alpha < 0 ? 1.0f : alpha);
}

UIColor colorWithHexString(const std::string& text)
{
    auto pairs = parse(text);
    if (!pairs)
        return UIColor::clearColor();
    // Six digits have no alpha pair, so the colour is opaque.
    return make(*pairs, pairs->alpha.value_or(1.0f));
}

}
