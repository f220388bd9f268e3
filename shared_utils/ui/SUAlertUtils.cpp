/*
 * Every alert overload funnels into the four-argument alertWithTitle, which builds a platform
 * alert and shows it at once; check gathers the names of blank text fields and reports them
 * through alert.
 */
#include "shared_utils/ui/SUAlertUtils.h"

#include "platform/uikit/UITextField.h"
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"
#include "shared_utils/foundation/SUStringUtils.h"

namespace {

constexpr const char* kOkKey = "OK";
constexpr const char* kRequiredTitle = "错误";
constexpr const char* kRequiredSuffix = "不能为空";
constexpr const char* kSeparator = ", ";

}

std::shared_ptr<UIAlertView> SUAlertUtils::alert(const std::optional<std::string>& message, const std::optional<std::string>& title)
{
    return alertWithTitle(title, message);
}

std::shared_ptr<UIAlertView> SUAlertUtils::alertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message)
{
    // The button text is whatever SUInnerLocalStringUtils returns for the key "OK".
    return alertWithTitle(title, message, SUInnerLocalStringUtils::getInnerStringWithKey(kOkKey));
}

std::shared_ptr<UIAlertView> SUAlertUtils::alertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
    const std::string& cancelButtonTitle)
{
    return alertWithTitle(title, message, cancelButtonTitle, std::nullopt);
}

std::shared_ptr<UIAlertView> SUAlertUtils::alertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
    const std::string& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle)
{
    std::vector<std::string> others;
    // Only a present other title becomes a second button; a missing one leaves the cancel button
    // alone.
    if (otherButtonTitle)
        others.push_back(*otherButtonTitle);
    auto alertView = UIAlertView::create(title, message, {}, cancelButtonTitle, others);
    alertView->show();
    return alertView;
}

bool SUAlertUtils::check(const std::vector<std::shared_ptr<NSObject>>& fields, const std::vector<std::string>& keywords)
{
    std::string message;
    bool anyEmpty = false;
    // Fields and names pair by position: fields [filled, empty, empty] with names [Name, Phone]
    // give the message "Phone" plus the suffix, because the third field has no name.
    for (size_t index = 0; index < fields.size(); ++index) {
        auto field = std::dynamic_pointer_cast<UITextField>(fields[index]);
        if (!field || !SUStringUtils::isStringBlank(field->text()))
            continue;
        anyEmpty = true;
        if (index < keywords.size())
            appendString(message, keywords[index]);
    }
    if (!anyEmpty)
        return true;
    // When no empty field has a name, the message is the suffix alone.
    alert(message + kRequiredSuffix, kRequiredTitle);
    return false;
}

void SUAlertUtils::appendString(std::string& text, const std::string& piece)
{
    if (!text.empty())
        text += kSeparator;
    text += piece;
}
