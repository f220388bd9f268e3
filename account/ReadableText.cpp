#include "account/ReadableText.h"

#include "platform/foundation/Utf16.h"
#include "shared_utils/ui/SUAlertUtils.h"

namespace kovaline {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}

bool ReadableText::check(const std::string& text)
{
    if (isValidUtf8(text) && text.find(kReplacementCharacter) == std::string::npos)
        return true;
    SUAlertUtils::alert(kUnreadableText, std::nullopt);
    return false;
}

}
