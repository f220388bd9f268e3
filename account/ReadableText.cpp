/*
 * Checks typed text before it goes to the service: every text must be valid UTF-8 without the
 * replacement character, otherwise one alert shows and the check answers false.
 */
#include "account/ReadableText.h"

#include "platform/foundation/Utf16.h"
#include "shared_utils/ui/SUAlertUtils.h"

#include <algorithm>

namespace kovaline {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool isReadable(const std::string& text)
{
    return isValidUtf8(text) && text.find(kReplacementCharacter) == std::string::npos;
}

}

bool ReadableText::check(const std::string& text)
{
    return check({ text });
}

bool ReadableText::check(std::initializer_list<std::string> texts)
{
    if (std::all_of(texts.begin(), texts.end(), isReadable))
        return true;
    SUAlertUtils::alert(kUnreadableText, std::nullopt);
    return false;
}

}
