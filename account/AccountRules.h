#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {

// What every account screen does alike: the length limits of its text fields (in UTF-16
// units, as the platform counts), the digits-only filter of trade-password fields, and three
// answers to the user: a blank phone number, a line billed by time, and a phone that is not
// registered, which is offered the registration screen.
//
//     bool textField(UITextField& field, NSRange range, const std::string& text) override
//     {
//         return AccountRules::allowsEdit(field, range, text, AccountRules::kPhoneLength);
//     }
class AccountRules {
public:
    static constexpr std::size_t kPhoneLength = 11;
    static constexpr std::size_t kSmsCodeLength = 6;
    static constexpr std::size_t kLoginPasswordLength = 8;
    static constexpr std::size_t kRandomPasswordLength = 6;
    static constexpr std::size_t kTradePasswordLength = 6;
    static constexpr std::size_t kNicknameLength = 7;

    static constexpr const char* kBlankPhoneText = "请输入手机号";
    // The status of a line billed by time: raw from the login and registration requests,
    // negated from the others.
    static constexpr int32_t kTimeBilledStatus = 266;
    static constexpr const char* kTimeBilledText = "您的手机上网按时长计费，暂不支持Kovaline功能。";
    static constexpr int32_t kNotRegisteredCode = -209;
    static constexpr const char* kNotRegisteredTitle = "该用户未注册";
    // The two questions screens ask with the offer.
    static constexpr const char* kRegisterNowMessage = "现在就注册?";
    static constexpr const char* kRegisterAtOnceMessage = "马上注册?";
    static constexpr const char* kDeclineTitle = "取消";
    static constexpr const char* kRegisterTitle = "好的";
    static constexpr const char* kRegisterScene = "RegisterViewController";
    static constexpr const char* kTradeLengthText = "交易密码必须为6位";
    static constexpr const char* kTradeDigitsText = "交易密码只能为0~9的数字";
    static constexpr const char* kSameAsLoginText = "不能跟登录密码相同";

    // The length rule: an edit is refused only when the field already holds at least `limit`
    // units and the edit inserts more than it replaces. Deletions and same-length replacements
    // always pass, and a paste into a shorter text may go past the limit.
    static bool allowsEdit(const UITextField& field, NSRange range, const std::string& replacement, std::size_t limit);

    // True for the empty text and for a text of the digits 0 to 9 only.
    static bool holdsOnlyDigits(const std::string& text);
    // The digit filter, run after each edit: a text that holds anything but the digits 0 to 9
    // loses its last character, whatever that character is.
    static void filterDigits(UITextField& field);

    // The checks of a new trade password, in order (six units, the digits 0 to 9 only, not the
    // login password): the text of the first that fails, none when all pass. A pasted text keeps
    // a non-digit before its end past the edit-time filter, so the digits are checked again here.
    static std::optional<std::string> tradePasswordRefusal(const std::string& password);

    // Alerts "请输入手机号" (no title) and answers true when the phone field is empty.
    static bool alertIfPhoneBlank(const UITextField& phone);
    // Alerts the time-billing text (no title) in place of the service's message.
    static void alertTimeBilled();

    // Offers registration: an alert titled "该用户未注册" with the message, "取消" and "好的".
    // "好的" pushes the scene "RegisterViewController" of "Main" onto the screen's navigation
    // controller (animated); any other button runs `declined`. The alert holds the screen
    // weakly.
    static std::shared_ptr<UIAlertView> offerRegistration(const std::shared_ptr<UIViewController>& screen,
        const std::string& message, std::function<void()> declined);
};

}
