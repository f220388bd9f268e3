/*
 * Finds substrings by UTF-16 positions, either every literal match or the first match ignoring
 * case.
 */
#include "shared_utils/ui/SUTextSearch.h"

#include "platform/foundation/Utf16.h"

#include <unicode/uchar.h>

namespace kovaline {
namespace {

std::u16string foldCase(std::u16string text)
{
    for (auto& unit : text)
        unit = static_cast<char16_t>(u_foldCase(unit, U_FOLD_CASE_DEFAULT));
    return text;
}

}

std::vector<NSRange> occurrencesOf(const std::string& text, const std::string& needle)
{
    std::vector<NSRange> found;
    std::u16string haystack = toUtf16(text);
    std::u16string wanted = toUtf16(needle);
    if (wanted.empty())
        return found;
    // Each search resumes after the previous match. Example: "aaaa" with needle "aa" gives {0,2}
    // and {2,2}.
    for (auto at = haystack.find(wanted); at != std::u16string::npos; at = haystack.find(wanted, at + wanted.size()))
        found.push_back(NSMakeRange(at, wanted.size()));
    return found;
}

std::optional<NSRange> firstOccurrenceIgnoringCase(const std::string& text, const std::string& needle)
{
    // Folding is done one unit for one unit, so folded strings keep their lengths and the index
    // found is valid in the original text. Example: "Hello World" with needle "world" gives {6,5}.
    std::u16string wanted = foldCase(toUtf16(needle));
    if (wanted.empty())
        return std::nullopt;
    auto at = foldCase(toUtf16(text)).find(wanted);
    if (at == std::u16string::npos)
        return std::nullopt;
    return NSMakeRange(at, wanted.size());
}

}
