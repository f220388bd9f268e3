/*
 * Builds service addresses and checks and formats values for screens. The password rule runs in
 * stages: a whole-text character check, then three repeated-run patterns searched anywhere in the
 * text, then a numeric run check that maps each character to its distance from the smallest one.
 * The regular-expression stages go through ICU on UTF-16 text built from the UTF-8 input.
 */
#include "core/api/ZAVApiUtil.h"

#include "core/model/ServiceAddress.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/Utf16.h"
#include "platform/net/PercentEncoding.h"
#include "platform/uikit/UIImage.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kNullSegment = "null";
constexpr const char* kDefaultHeaderImage = "icon_default_header";

// The login-password rule, tested in this order; only the first must match.
constexpr const char* kPasswordCharacters = "^[\\@A-Za-z0-9\\!\\#\\$\\%\\^\\&\\*\\.\\~]{6,8}$";
// Searched anywhere in the text: a character followed by three repeats (aaaa), a tripled pair of
// characters (aaabbb), and three doubled ones (aabbcc).
constexpr std::array<const char*, 3> kRefusedRuns {
    ".?([\\@A-Za-z0-9\\!\\#\\$\\%\\^\\&\\*\\.\\~])\\1{3}.?",
    ".?([\\@A-Za-z0-9\\!\\#\\$\\%\\^\\&\\*\\.\\~])\\1{2}([\\@A-Za-z0-9\\!\\#\\$\\%\\^\\&\\*\\.\\~])\\2{2}.?",
    ".?([\\@A-Za-z0-9\\!\\#\\$\\%\\^\\&\\*\\.\\~])\\1{1}([\\@A-Za-z0-9\\!\\#\\$\\%\\^\\&\\*\\.\\~])\\2{1}([\\@A-Za-z0-9\\!\\#\\$\\%\\^\\&\\*\\.\\~])\\3{1}.?",
};
// Place values of alternating, rising and falling runs of six to eight characters.
constexpr std::array<double, 9> kRefusedSequences { 12121212, 121212, 1212121, 12345678, 123456, 1234567, 654321,
    7654321, 87654321 };

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerHalfHour = 1800;

// A pattern that fails to compile, or a search that fails, counts as no match. For the character
// check this refuses the password, and for a run pattern it lets the password pass.
bool regexFinds(const char* pattern, const std::string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), 0, status);
    if (U_FAILURE(status))
        return false;
    auto input = icu::UnicodeString::fromUTF8(text);
    matcher.reset(input);
    bool found = matcher.find(status);
    return U_SUCCESS(status) && found;
}

}

std::string ZAVApiUtil::genFullUrl(const std::string& path)
{
    return kovaline::ServiceAddress::fullUrl(path);
}

ZAVFlow ZAVApiUtil::getFlowWithKFlow(double kFlow)
{
    return ZAVFlow::getFlowWithKFlow(kFlow);
}

std::string ZAVApiUtil::getFlowStringWithKFlow(double kFlow)
{
    return getFlowWithKFlow(kFlow).description();
}

// A list that is given but empty adds nothing, not even the closing "/", while no list adds the
// "/".
std::string ZAVApiUtil::genFullUrl(const std::string& name, const std::optional<std::vector<std::optional<std::string>>>& params)
{
    auto url = kovaline::ServiceAddress::baseUrl() + name;
    if (!params)
        return url + "/";
    for (const auto& param : *params)
        url += "/" + kovaline::PercentEncoding::pathSegment(replaceNilToNull(param));
    return url;
}

std::string ZAVApiUtil::replaceNilToNull(const std::optional<std::string>& text)
{
    return text && !text->empty() ? *text : kNullSegment;
}

std::optional<nlohmann::json> ZAVApiUtil::dictionaryWithJsonString(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    // Whatever walks the value may recurse, so a text nested deeper than the bound is refused.
    if (!kovaline::JsonText::withinDepth(*text)) {
        fmt::print(stderr, "json解析失败：nested deeper than {} levels\n", kovaline::JsonText::kMaxDepth);
        return std::nullopt;
    }
    // Any parse error, including one for empty text, is caught and reported as none.
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        fmt::print(stderr, "json解析失败：{}\n", error.what());
        return std::nullopt;
    }
}

bool ZAVApiUtil::checkPassword(const std::string& password)
{
    return isPwdOk(password);
}

bool ZAVApiUtil::isPwdOk(const std::string& password)
{
    if (!regexFinds(kPasswordCharacters, password))
        return false;
    for (const auto* run : kRefusedRuns) {
        if (regexFinds(run, password))
            return false;
    }
    return isPwdOk2(password);
}

bool ZAVApiUtil::isPwdOk2(const std::string& password)
{
    auto units = kovaline::toUtf16(password);
    if (units.empty())
        return true;
    // Each unit becomes one decimal place holding its distance from the smallest unit plus one:
    // "abcdef" gives 1,2,3,4,5,6, so 123456, which is refused. "121212" and "654321" map to
    // themselves.
    int32_t smallest = *std::min_element(units.begin(), units.end());
    double value = 0;
    for (char16_t unit : units)
        value = value * 10 + (static_cast<int32_t>(unit) - smallest + 1);
    return std::find(kRefusedSequences.begin(), kRefusedSequences.end(), value) == kRefusedSequences.end();
}

std::string ZAVApiUtil::getDateFromApiDate(int64_t date)
{
    return fmt::format("{}-{}-{}", date / 10000, (date / 100) % 100, date % 100);
}

std::string ZAVApiUtil::getHoursFromSeconds(double seconds)
{
    // Clamped first: a 32-bit conversion of a value out of its range is undefined.
    double wholeHours = std::clamp(std::trunc(seconds / kSecondsPerHour), -2147483648.0, 2147483647.0);
    // NaN becomes zero hours, and since NaN is not below 1800, it then gives "1".
    auto hours = static_cast<int32_t>(std::isnan(wholeHours) ? 0 : wholeHours);
    // From two hours up a part hour rounds up: 7300 seconds truncates to 2, and 7200 < 7300 gives
    // "3"; exactly 7200 gives "2".
    if (hours >= 2)
        return std::to_string(static_cast<double>(hours) * kSecondsPerHour < seconds ? int64_t { hours } + 1 : hours);
    // Below two whole hours, negative values included, only the half-hour threshold matters: 1000
    // gives "0.5" and 3000 gives "1".
    return seconds < kSecondsPerHalfHour ? "0.5" : "1";
}

std::shared_ptr<UIImage> ZAVApiUtil::defaultHeader()
{
    return UIImage::imageNamed(kDefaultHeaderImage);
}
