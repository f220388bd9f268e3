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

class ZAVLoginInfo;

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
    static constexpr const char* kWrongPhoneText = "手机号不正确";
    static constexpr const char* kLoginLengthText = "登录密码必须为6~8位";
    static constexpr const char* kLoginMismatchText = "两次输入的登录密码不一致";
    static constexpr std::size_t kLoginPasswordMinimum = 6;
    static constexpr const char* kTransferOnText
        = "每月首日您上月的套餐剩余流量将自动转移到您的流量银行中，拥有这些流量您就可以任性的转赠发送流量红包喽！";
    static constexpr const char* kTransferOffText = "关闭后，每月首日您上月的套餐剩余流量不会转移到您的流量银行中，"
                                                    "您的流量银行失去这一部分流量后您可能无法使用红包、送流量等功能。";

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

    // The four fields of a password form: the phone, the SMS code, the new password and its
    // confirmation.
    struct PasswordForm {
        std::shared_ptr<UITextField> phone;
        std::shared_ptr<UITextField> code;
        std::shared_ptr<UITextField> password;
        std::shared_ptr<UITextField> confirmation;
    };
    using PasswordFormError = std::function<std::optional<std::string>(const PasswordForm& form)>;
    // The checks a password form runs on submit, in order: the required fields, named "手机",
    // "验证码", "登录密码" and "再次输入登录密码" (the empty ones alerted with the check's alert),
    // then the screen's own `formError`, whose text is alerted without a title. The fields when
    // every check passes; none when one failed or a field is gone.
    static std::optional<PasswordForm> submittedPasswordForm(const std::weak_ptr<UITextField>& phone,
        const std::weak_ptr<UITextField>& code, const std::weak_ptr<UITextField>& password,
        const std::weak_ptr<UITextField>& confirmation, const PasswordFormError& formError);
    // "手机号不正确" for a phone of other than eleven units.
    static std::optional<std::string> phoneRefusal(const std::string& phone);
    // The checks of a new login password, in order (six to eight units, the same confirmation):
    // the text of the first that fails.
    static std::optional<std::string> loginPasswordRefusal(const std::string& password, const std::string& confirmation);

    // The eye buttons of the password fields: shows or hides the field's text.
    static void toggleSecureEntry(const std::weak_ptr<UITextField>& field);

    // Alerts "请输入手机号" (no title) and answers true when the phone field is empty.
    static bool alertIfPhoneBlank(const UITextField& phone);
    // Alerts the time-billing text (no title) in place of the service's message.
    static void alertTimeBilled();
    // The client makes a login info from every login reply; only one with a phone came from a
    // reply with a result, which logs someone in.
    static bool cameWithResult(const std::shared_ptr<ZAVLoginInfo>& info);
    // The short self-dismissing message over the tab controller's view, as screens show service
    // failures they do not treat specially; nothing before the tab controller registered.
    static void showOverTabs(const std::optional<std::string>& text);

    // The length limits of the password forms: the phone, the SMS code, and the new password and
    // its confirmation by the password's kind. Any other field takes the phone's limit.
    static bool allowsPasswordFormEdit(const UITextField& field, NSRange range, const std::string& replacement,
        const std::weak_ptr<UITextField>& code, const std::weak_ptr<UITextField>& password,
        const std::weak_ptr<UITextField>& confirmation, bool tradePassword);

    // The end of a password change: code 0 or above alerts "密码修改成功", runs `changed` and
    // pops the screen; −209 offers registration with the message, declining pops; any other
    // code alerts the reply's message and the screen stays.
    static void answerPasswordChange(const std::shared_ptr<UIViewController>& screen, int32_t code,
        const std::optional<std::string>& message, const std::string& offerMessage, const std::function<void()>& changed);

    // Asks to confirm the automatic transfer's new state (no title, "取消" and "确定"); `answered`
    // learns whether "确定" was tapped.
    static std::shared_ptr<UIAlertView> confirmTransferChange(bool switchedOn, std::function<void(bool confirmed)> answered);

    // Offers registration: an alert titled "该用户未注册" with the message, "取消" and "好的".
    // "好的" pushes the scene "RegisterViewController" of "Main" onto the screen's navigation
    // controller (animated); any other button runs `declined`. `leaving`, when given, runs first
    // on either button (a popup over the screen closes before the screen moves). The alert holds
    // the screen weakly.
    static std::shared_ptr<UIAlertView> offerRegistration(const std::shared_ptr<UIViewController>& screen,
        const std::string& message, std::function<void()> declined, std::function<void()> leaving = nullptr);
};

}
