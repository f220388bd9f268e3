/*
 * Implements the shared account-screen rules. Text limits, the digit filter and the password
 * checks all count length in UTF-16 units. The submit check runs four steps in a fixed order: it
 * locks the fields, checks that the required ones are filled, checks that their text is readable,
 * then runs the screen's own error callback. Replies to a password change go to
 * `answerPasswordChange`. On the not-registered code it calls `offerRegistration` and passes its
 * own pop as the decline action. The offer's buttons are answered by a private delegate object
 * that is attached to the alert, so it lives as long as the alert and not as long as the call that
 * made it.
 */
#include "account/AccountRules.h"

#include "account/ReadableText.h"

#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/kits/CallbackAlertView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/foundation/Utf16.h"
#include "platform/kits/ShortMessageView.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"

#include <algorithm>

namespace kovaline {
namespace {

// The offer's alert is built with the decline title before the register title. Index 1 counts as
// registering, and every other index counts as declining.
constexpr long kRegisterButtonIndex = 1;
// The transfer alert has one button after the decline title, so only index 1 answers true. The
// decline button and any other index answer false.
constexpr long kConfirmButtonIndex = 1;
constexpr const char* kConfirmTitle = "确定";
constexpr const char* kPasswordChangedText = "密码修改成功";
constexpr const char* kPhoneKeyword = "手机";
constexpr const char* kCodeKeyword = "验证码";
constexpr const char* kPasswordKeyword = "登录密码";
constexpr const char* kConfirmationKeyword = "再次输入登录密码";
// Leading (high) surrogates of UTF-16 lie in 0xD800 to 0xDBFF. A unit in this range starts a
// two-unit character.
constexpr char16_t kHighSurrogateFirst = 0xD800;
constexpr char16_t kHighSurrogateLast = 0xDBFF;

// Answers the offer's buttons; the alert keeps it while it is on screen.
class RegistrationOffer : public NSObject, public UIAlertViewDelegate {
public:
    // The screen is held weakly, so a pending offer does not keep a closed screen alive.
    RegistrationOffer(std::weak_ptr<UIViewController> screen, std::function<void()> declined, std::function<void()> leaving)
        : screen_(std::move(screen))
        , declined_(std::move(declined))
        , leaving_(std::move(leaving))
    {
    }

    // `leaving_` runs before either branch. A popup over the screen therefore closes before
    // `declined_` runs or the push happens.
    void alertViewClickedButtonAtIndex(UIAlertView&, long index) override
    {
        if (leaving_)
            leaving_();
        if (index != kRegisterButtonIndex) {
            if (declined_)
                declined_();
            return;
        }
        // If the screen is gone by the time of the tap, nothing more happens. `declined_` does not
        // run in that case either.
        auto screen = screen_.lock();
        if (!screen)
            return;
        auto flow = ZAVPageFlow::sharedPageflow();
        flow->pushViewControllerWithName(AccountRules::kRegisterScene, screen->navigationController(),
            UIStoryboard::storyboardWithName(ZAVPageFlow::kMainStoryboard), true);
    }

private:
    std::weak_ptr<UIViewController> screen_;
    std::function<void()> declined_;
    std::function<void()> leaving_;
};

// The key under which an offer's alert keeps its answerer.
const char kOfferKey = 0;

}

// Example with a limit of 11: a field holding 11 units refuses typing "5" (1 unit replacing 0) but
// allows deleting one (0 replacing 1). A field holding 10 accepts a pasted "123" and ends at 13
// units.
bool AccountRules::allowsEdit(const UITextField& field, NSRange range, const std::string& replacement, std::size_t limit)
{
    if (utf16Length(field.text()) < limit)
        return true;
    return utf16Length(replacement) <= range.length;
}

// Works byte by byte. Every byte of a multi-byte UTF-8 character falls outside '0'..'9', so
// non-ASCII text answers false. The empty range answers true, as `all_of` does for an empty range.
bool AccountRules::holdsOnlyDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AccountRules::filterDigits(UITextField& field)
{
    // A text that passes is left alone, and this includes the empty text. A text that reaches the
    // resize below therefore holds at least one unit.
    if (holdsOnlyDigits(field.text()))
        return;
    // Trimming works on UTF-16 units, so the dropped character is measured the way the platform
    // measures it.
    auto units = toUtf16(field.text());
    // A character outside the basic plane is two units; it goes as a whole.
    bool pair = units.size() >= 2 && units[units.size() - 2] >= kHighSurrogateFirst
        && units[units.size() - 2] <= kHighSurrogateLast;
    // Example: "12a" drops one unit and leaves "12". For "12" followed by an emoji, the units are
    // '1', '2', 0xD83D, 0xDE00. The second-to-last unit is a high surrogate, so two units go and
    // "12" is left.
    units.resize(units.size() - (pair ? 2 : 1));
    field.setText(toUtf8(units));
}

void AccountRules::toggleSecureEntry(const std::weak_ptr<UITextField>& field)
{
    if (auto shown = field.lock())
        shown->setSecureTextEntry(!shown->isSecureTextEntry());
}

// Answers false when the phone has text, and the caller goes on. True means the alert is already
// shown and the caller should stop.
bool AccountRules::alertIfPhoneBlank(const UITextField& phone)
{
    if (SUStringUtils::isStringNotBlank(phone.text()))
        return false;
    SUAlertUtils::alert(kBlankPhoneText, std::nullopt);
    return true;
}

// A missing message shows as an empty message. With no tab controller, nothing is shown.
void AccountRules::showOverTabs(const std::optional<std::string>& text)
{
    if (auto tabs = ZAVPageFlow::sharedPageflow()->tabController())
        ShortMessageView::showInView(tabs->view(), text.value_or(""));
}

void AccountRules::alertTimeBilled()
{
    SUAlertUtils::alert(kTimeBilledText, std::nullopt);
}

// A null info answers false.
bool AccountRules::cameWithResult(const std::shared_ptr<ZAVLoginInfo>& info)
{
    return info && SUStringUtils::isStringNotBlank(info->phone());
}

std::optional<AccountRules::PasswordForm> AccountRules::submittedPasswordForm(const std::weak_ptr<UITextField>& phone,
    const std::weak_ptr<UITextField>& code, const std::weak_ptr<UITextField>& password,
    const std::weak_ptr<UITextField>& confirmation, const PasswordFormError& formError)
{
    // The four fields are locked once here. They stay alive through every check and in the
    // returned form, so `formError` can dereference them.
    PasswordForm form { phone.lock(), code.lock(), password.lock(), confirmation.lock() };
    if (!form.phone || !form.code || !form.password || !form.confirmation)
        return std::nullopt;
    // Each failed step returns none and stops the steps that follow. Whatever the check shows is
    // its own doing.
    if (!SUAlertUtils::check({ form.phone, form.code, form.password, form.confirmation },
            { kPhoneKeyword, kCodeKeyword, kPasswordKeyword, kConfirmationKeyword }))
        return std::nullopt;
    if (!ReadableText::check({ form.phone->text(), form.code->text(), form.password->text(), form.confirmation->text() }))
        return std::nullopt;
    // `formError` only runs after all four fields have locked and both earlier checks have passed.
    if (auto error = formError(form)) {
        SUAlertUtils::alert(*error, std::nullopt);
        return std::nullopt;
    }
    return form;
}

std::optional<std::string> AccountRules::phoneRefusal(const std::string& phone)
{
    // Only the length is tested here. Any 11-unit text passes, whatever its characters.
    if (utf16Length(phone) != kPhoneLength)
        return kWrongPhoneText;
    return std::nullopt;
}

std::optional<std::string> AccountRules::loginPasswordRefusal(const std::string& password, const std::string& confirmation)
{
    auto length = utf16Length(password);
    // Length is tested before the match. Example: password "abc" with confirmation "abd" gets the
    // length text, not the mismatch text.
    if (length < kLoginPasswordMinimum || length > kLoginPasswordLength)
        return kLoginLengthText;
    if (password != confirmation)
        return kLoginMismatchText;
    return std::nullopt;
}

// Example: "1234567" fails on length, and "12345a" fails on the digits. The last test compares
// against the session's stored login password.
std::optional<std::string> AccountRules::tradePasswordRefusal(const std::string& password)
{
    if (utf16Length(password) != kTradePasswordLength)
        return kTradeLengthText;
    if (!holdsOnlyDigits(password))
        return kTradeDigitsText;
    if (password == ZAVContext::sharedContext()->loginPwd())
        return kSameAsLoginText;
    return std::nullopt;
}

bool AccountRules::allowsPasswordFormEdit(const UITextField& field, NSRange range, const std::string& replacement,
    const std::weak_ptr<UITextField>& code, const std::weak_ptr<UITextField>& password,
    const std::weak_ptr<UITextField>& confirmation, bool tradePassword)
{
    // Fields are told apart by address. A weak field that is gone locks to null and matches
    // nothing, so such a field falls back to the phone limit.
    auto limit = kPhoneLength;
    if (&field == code.lock().get())
        limit = kSmsCodeLength;
    else if (&field == password.lock().get() || &field == confirmation.lock().get())
        limit = tradePassword ? kTradePasswordLength : kLoginPasswordLength;
    return allowsEdit(field, range, replacement, limit);
}

void AccountRules::answerPasswordChange(const std::shared_ptr<UIViewController>& screen, int32_t code,
    const std::optional<std::string>& message, const std::string& offerMessage, const std::function<void()>& changed)
{
    // A null screen gives an empty weak pointer, so `pop` does nothing. Holding the navigation
    // controller weakly means a late reply cannot keep it alive.
    std::weak_ptr<UINavigationController> navigation = screen ? screen->navigationController() : nullptr;
    auto pop = [navigation] {
        if (auto shown = navigation.lock())
            shown->popViewControllerAnimated(true);
    };
    // The order on success is: the alert, then `changed`, then the pop. A code of 0 counts as
    // success here.
    if (code >= 0) {
        SUAlertUtils::alert(kPasswordChangedText, std::nullopt);
        changed();
        pop();
        return;
    }
    if (code == kNotRegisteredCode) {
        // `pop` becomes the decline action. Accepting the offer pushes the register scene instead
        // of popping.
        offerRegistration(screen, offerMessage, pop);
        return;
    }
    SUAlertUtils::alert(message, std::nullopt);
}

std::shared_ptr<UIAlertView> AccountRules::confirmTransferChange(bool switchedOn, std::function<void(bool confirmed)> answered)
{
    // The title is the empty string. `answered` is moved into the button callback and is called
    // once, with a button tap.
    return CallbackAlertView::show(std::string(), switchedOn ? kTransferOnText : kTransferOffText, kDeclineTitle,
        { kConfirmTitle }, [answered = std::move(answered)](long index) { answered(index == kConfirmButtonIndex); });
}

std::shared_ptr<UIAlertView> AccountRules::offerRegistration(const std::shared_ptr<UIViewController>& screen,
    const std::string& message, std::function<void()> declined, std::function<void()> leaving)
{
    // Each call makes a new offer object holding the screen weakly and the two callbacks.
    auto offer = std::make_shared<RegistrationOffer>(screen, std::move(declined), std::move(leaving));
    auto alert = SUAlertUtils::alertWithTitle(kNotRegisteredTitle, message, kDeclineTitle, kRegisterTitle);
    alert->setDelegate(offer);
    // Attaching the offer under `kOfferKey` ties its lifetime to the alert. The local `offer`
    // pointer ends when this function returns.
    alert->setAssociatedObject(&kOfferKey, offer);
    return alert;
}

}
