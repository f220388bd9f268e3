#include "account/ChangeNickNameViewController.h"

#include "account/ReadableText.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/Utf16.h"
#include "platform/kits/ShortMessageView.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/ui/SUAlertUtils.h"

namespace {

constexpr const char* kEmptyText = "不能为空";
constexpr const char* kChangedText = "修改成功！";
constexpr const char* kNotRegisteredTitle = "该用户未注册";
constexpr const char* kNotRegisteredMessage = "马上注册?";
constexpr const char* kCancelTitle = "取消";
constexpr const char* kRegisterTitle = "好的";
constexpr const char* kRegisterScene = "RegisterViewController";
constexpr int32_t kNotRegistered = -209;
constexpr long kRegisterButton = 1;

void showOverTabs(const std::string& text)
{
    if (auto tabs = ZAVPageFlow::sharedPageflow()->tabController())
        kovaline::ShortMessageView::showInView(tabs->view(), text);
}

}

std::shared_ptr<ChangeNickNameViewController> ChangeNickNameViewController::self()
{
    return std::static_pointer_cast<ChangeNickNameViewController>(shared_from_this());
}

void ChangeNickNameViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto field = tfNickName_.lock();
    if (!field)
        return;
    auto user = ZAVContext::sharedContext()->user();
    field->setText(user ? user->nickName().value_or("") : std::string());
    field->setDelegate(self());
}

bool ChangeNickNameViewController::textField(UITextField& textField, NSRange range, const std::string& replacement)
{
    return kovaline::utf16Length(textField.text()) < kNickNameLength || kovaline::utf16Length(replacement) <= range.length;
}

void ChangeNickNameViewController::onSureClicked(UIControl&)
{
    auto field = tfNickName_.lock();
    if (!field)
        return;
    std::string nickName = field->text();
    if (nickName.empty()) {
        SUAlertUtils::alert(kEmptyText, std::nullopt);
        return;
    }
    if (!kovaline::ReadableText::check(nickName))
        return;
    std::weak_ptr<ChangeNickNameViewController> weakSelf = self();
    std::make_shared<ZAVApi>()->modify_user_info(nickName,
        [weakSelf, nickName](int32_t code, const std::optional<std::string>& message, const std::optional<std::string>&) {
            if (auto screen = weakSelf.lock())
                screen->nickNameChanged(nickName, code, message);
        });
}

void ChangeNickNameViewController::nickNameChanged(const std::string& nickName, int32_t code, const std::optional<std::string>& message)
{
    if (code >= 1) {
        if (auto user = ZAVContext::sharedContext()->user())
            user->setNickName(nickName);
        showOverTabs(kChangedText);
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    if (code == kNotRegistered) {
        UIAlertView::create(kNotRegisteredTitle, kNotRegisteredMessage, self(), kCancelTitle, { kRegisterTitle })->show();
        return;
    }
    showOverTabs(message.value_or(""));
}

void ChangeNickNameViewController::alertViewClickedButtonAtIndex(UIAlertView&, long index)
{
    auto navigation = navigationController();
    if (index == kRegisterButton)
        ZAVPageFlow::sharedPageflow()->pushViewControllerWithName(kRegisterScene, navigation,
            ZAVPageFlow::sharedPageflow()->mainStoryboard(), true);
    else if (navigation)
        navigation->popViewControllerAnimated(true);
}
