/*
 * Fills the field with the session user's nickname, limits edits to the nickname length, and on
 * confirm sends a non-empty, readable nickname to the service. A late reply is applied only while
 * the screen still exists. Success updates the session's user, shows a short message and pops. The
 * not-registered code offers registration, and declining it pops. Any other code shows the
 * service's message and the screen stays.
 */
#include "account/ChangeNickNameViewController.h"

#include "account/AccountRules.h"
#include "account/ReadableText.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/kits/ShortMessageView.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/ui/SUAlertUtils.h"

namespace {

constexpr const char* kEmptyText = "不能为空";
constexpr const char* kChangedText = "修改成功！";

}

void ChangeNickNameViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto field = outlets_.tfNickName.lock();
    if (!field)
        return;
    auto user = ZAVContext::sharedContext()->user();
    // With no user or no nickname, the field starts empty.
    field->setText(user ? user->nickName().value_or("") : std::string());
    field->setDelegate(sharedAs<ChangeNickNameViewController>());
}

bool ChangeNickNameViewController::textField(UITextField& textField, NSRange range, const std::string& replacement)
{
    return kovaline::AccountRules::allowsEdit(textField, range, replacement, kovaline::AccountRules::kNicknameLength);
}

void ChangeNickNameViewController::onSureClicked(UIControl&)
{
    auto field = outlets_.tfNickName.lock();
    if (!field)
        return;
    std::string nickName = field->text();
    // Only the empty text is refused here. A text of spaces goes on to the readability check.
    if (nickName.empty()) {
        SUAlertUtils::alert(kEmptyText, std::nullopt);
        return;
    }
    if (!kovaline::ReadableText::check(nickName))
        return;
    // The screen is captured weakly, so a popped screen ignores the reply. `nickName` is captured
    // by value, so the session stores exactly the name that was sent.
    std::weak_ptr<ChangeNickNameViewController> weakSelf = sharedAs<ChangeNickNameViewController>();
    std::make_shared<ZAVApi>()->modify_user_info(nickName,
        [weakSelf, nickName](int32_t code, const std::optional<std::string>& message, const std::optional<std::string>&) {
            if (auto screen = weakSelf.lock())
                screen->nickNameChanged(nickName, code, message);
        });
}

void ChangeNickNameViewController::nickNameChanged(const std::string& nickName, int32_t code, const std::optional<std::string>& message)
{
    // Success here starts at 1. A code of 0 falls through to the message, unlike a password
    // change, which treats 0 as success.
    if (code >= 1) {
        if (auto user = ZAVContext::sharedContext()->user())
            user->setNickName(nickName);
        kovaline::AccountRules::showOverTabs(kChangedText);
        goBack();
        return;
    }
    if (code == kovaline::AccountRules::kNotRegisteredCode) {
        std::weak_ptr<ChangeNickNameViewController> weakSelf = sharedAs<ChangeNickNameViewController>();
        // No `leaving` callback is given. Declining pops the screen, but only if it still exists.
        kovaline::AccountRules::offerRegistration(sharedAs<ChangeNickNameViewController>(), kovaline::AccountRules::kRegisterAtOnceMessage, [weakSelf] {
            if (auto screen = weakSelf.lock())
                screen->goBack();
        });
        return;
    }
    // Any other code shows the reply's message over the tabs, or an empty message when the reply
    // has none.
    kovaline::AccountRules::showOverTabs(message);
}

void ChangeNickNameViewController::goBack()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
