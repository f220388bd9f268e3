/*
 * Drives the account settings table: it fills labels and switches from the context's current user
 * each time the view appears, and it gates every account change behind a full login. When there is
 * no full login, it puts the control back and shows the login screen. The transfer switch follows
 * this path: `onSaveDataChanged` asks for confirmation, `callServerChangeTransDataStatus` sends
 * it, and `transferChanged` stores or reverts the flag. An avatar upload is started by the picker
 * delegate and finished in `avatarUploaded`, and the account switch runs from the action sheet
 * through `switchAccount` to `accountSwitched`. Server replies reach the screen through weak
 * pointers, so a closed screen ignores them.
 */
#include "account/UserSettingViewController.h"

#include "account/AccountRules.h"
#include "account/LoginViewController.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/ShortMessageView.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/SUImagePickerService.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

namespace {

constexpr const char* kGestureOnText = "下次打开App时要输入手势密码，您的账户将受到保护。";
constexpr const char* kGestureOffText = "手势密码解锁功能将被关闭，建议打开手势。";
constexpr const char* kDeleteGestureText = "删除手势密码";
constexpr const char* kAddGestureText = "添加手势密码";
constexpr const char* kCancelTitle = "取消";
constexpr const char* kSwitchUserTitle = "切换当前用户";
// The status code `accountSwitched` treats as a successful login.
constexpr int32_t kLoggedIn = 200;

std::shared_ptr<ZAVLoginInfo> currentUser()
{
    return ZAVContext::sharedContext()->user();
}

bool hasFullLogin()
{
    return ZAVContext::sharedContext()->isFullLogin();
}

void showLogin()
{
    ZAVPageFlow::sharedPageflow()->showLogin();
}

}

UserSettingViewController::~UserSettingViewController()
{
    // Undoes the observer added in `viewDidLoad`, so the notification cannot reach a destroyed
    // screen.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void UserSettingViewController::viewDidLoad()
{
    UITableViewController::viewDidLoad();
    refreshHeadImage();
    std::weak_ptr<UserSettingViewController> weakSelf = sharedAs<UserSettingViewController>();
    // An account switch made elsewhere changes the user, so the avatar is reloaded; the weak
    // capture keeps the observer block from holding the screen.
    NSNotificationCenter::defaultCenter()->addObserver(sharedAs<UserSettingViewController>(), LoginViewController::kSwitchAccountNotification, [weakSelf](const NSNotification&) {
        if (auto screen = weakSelf.lock())
            screen->refreshHeadImage();
    });
}

void UserSettingViewController::refreshHeadImage()
{
    auto user = currentUser();
    // With no user the address is empty, so only the default picture shows.
    kovaline::ImageLoader::shared()->setImageWithURL(outlets_.imgHeader.lock(), user ? user->head_image() : std::nullopt,
        ZAVApiUtil::defaultHeader());
}

void UserSettingViewController::viewWillAppear(bool animated)
{
    UITableViewController::viewWillAppear(animated);
    auto user = currentUser();
    if (auto label = outlets_.lblUser.lock())
        label->setText(user ? user->phone() : std::nullopt);
    if (auto label = outlets_.lblNickName.lock())
        label->setText(user ? user->nickName().value_or("") : std::string());
    // Refreshed on every appearance, so changes made on pushed screens, such as a new nickname or
    // pattern, show on return.
    resetTransferSwitch();
    checkGestureStatus();
}

void UserSettingViewController::checkGestureStatus()
{
    auto context = ZAVContext::sharedContext();
    bool hasPattern = context->hasPatternPwd();
    auto toggle = outlets_.swGesture.lock();
    if (toggle)
        toggle->setEnabled(hasPattern);
    if (hasPattern && toggle)
        toggle->setOn(context->localEnableGesture());
    if (auto label = outlets_.lblSetGesture.lock())
        label->setText(hasPattern ? kDeleteGestureText : kAddGestureText);
}

void UserSettingViewController::onGestureSettingChanged(UIControl&)
{
    auto toggle = outlets_.swGesture.lock();
    if (!toggle)
        return;
    auto context = ZAVContext::sharedContext();
    if (!hasFullLogin()) {
        // Puts the switch back to the stored flag, since the tap has already moved it.
        toggle->setOn(context->localEnableGesture());
        showLogin();
        return;
    }
    context->setLocalEnableGesture(toggle->isOn());
    SUAlertUtils::alert(toggle->isOn() ? kGestureOnText : kGestureOffText, std::nullopt);
}

void UserSettingViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
    auto pageFlow = ZAVPageFlow::sharedPageflow();
    bool hasPattern = ZAVContext::sharedContext()->hasPatternPwd();
    if (indexPath.section == kGestureSection && indexPath.row == kSetGestureRow) {
        // The same row deletes an existing pattern or, when none is stored, sets a new one.
        if (hasPattern)
            pageFlow->showPatternLockWithType(kovaline::GestureLockMode::Delete);
        else
            pageFlow->showSetGesture(true);
    } else if (indexPath.section == kGestureSection && indexPath.row == kChangeGestureRow) {
        // Changing needs a pattern to change; without one the tap does nothing.
        if (hasPattern)
            pageFlow->showSetGesture(false);
    } else if (indexPath.section == kAvatarSection && indexPath.row == kAvatarRow) {
        if (!hasFullLogin())
            showLogin();
        else
            SUImagePickerService::pickImageInViewController(navigationController(), sharedAs<UserSettingViewController>(), SUImagePickerService::kFormatPNG);
    } else if (indexPath.section == tableView.numberOfSections() - 1 && indexPath.row == 0) {
        // The sheet has one button besides cancel, so any other index in
        // `actionSheetClickedButtonAtIndex` means switching.
        UIActionSheet::create(std::nullopt, sharedAs<UserSettingViewController>(), kCancelTitle, std::nullopt, { kSwitchUserTitle })->showInView(view());
    }
}

bool UserSettingViewController::shouldPerformSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>&)
{
    // This segue is always blocked here.
    if (identifier == kVerityTypeSegue)
        return false;
    // Only the nickname and password segues need a full login; every other segue goes ahead.
    if (identifier != kNickNameSegue && identifier != kChangePasswordSegue)
        return true;
    if (hasFullLogin())
        return true;
    showLogin();
    return false;
}

void UserSettingViewController::resetTransferSwitch()
{
    auto user = currentUser();
    if (auto toggle = outlets_.switchAutoDataSave.lock())
        toggle->setOn(user && user->autotrans());
}

void UserSettingViewController::onSaveDataChanged(UIControl&)
{
    auto toggle = outlets_.switchAutoDataSave.lock();
    if (!toggle)
        return;
    if (!hasFullLogin()) {
        resetTransferSwitch();
        showLogin();
        return;
    }
    std::weak_ptr<UserSettingViewController> weakSelf = sharedAs<UserSettingViewController>();
    // The server is called only after the user confirms; a declined change puts the switch back to
    // the stored flag.
    kovaline::AccountRules::confirmTransferChange(toggle->isOn(), [weakSelf](bool confirmed) {
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        if (confirmed)
            screen->callServerChangeTransDataStatus();
        else
            screen->resetTransferSwitch();
    });
}

void UserSettingViewController::callServerChangeTransDataStatus()
{
    auto toggle = outlets_.switchAutoDataSave.lock();
    if (!toggle)
        return;
    SUProcessView::showProcessViewToView(sharedAs<UserSettingViewController>());
    std::weak_ptr<UserSettingViewController> weakSelf = sharedAs<UserSettingViewController>();
    // Sends the switch's current position, which is the state the user asked for.
    std::make_shared<ZAVApi>()->autotrans(toggle->isOn(),
        [weakSelf](int32_t code, const std::optional<std::string>& message, const std::optional<std::string>& result) {
            if (auto screen = weakSelf.lock())
                screen->transferChanged(code, message, result);
        });
}

void UserSettingViewController::transferChanged(int32_t code, const std::optional<std::string>& message,
    const std::optional<std::string>& result)
{
    SUProcessView::hideProcessView(*this);
    auto toggle = outlets_.switchAutoDataSave.lock();
    auto user = currentUser();
    // The stored flag changes only when the code is non-negative, a result came, and both the
    // switch and the user still exist. Any other case falls through and reverts the switch.
    if (code >= 0 && result && toggle && user) {
        user->setAutotrans(toggle->isOn());
        return;
    }
    resetTransferSwitch();
    if (code == kovaline::AccountRules::kNotRegisteredCode)
        offerRegistration();
    else
        SUAlertUtils::alert(message, std::string());
}

void UserSettingViewController::imagePickerDidGetError(SUImagePickerService&, const std::string& error)
{
    SUAlertUtils::alert(error, std::nullopt);
}

void UserSettingViewController::imagePickerDidGetImage(SUImagePickerService&, const std::shared_ptr<UIImage>& image,
    const std::optional<std::vector<std::uint8_t>>& imageData, std::int32_t)
{
    // The picked image is kept so it can be shown directly once the upload succeeds, with no
    // reload from the new address.
    currentImageData_ = imageData;
    currentImage_ = image;
    SUProcessView::showProcessViewToView(sharedAs<UserSettingViewController>());
    // The bytes are copied into a string as they are; with no data an empty string is uploaded.
    std::string data = imageData ? std::string(imageData->begin(), imageData->end()) : std::string();
    std::weak_ptr<UserSettingViewController> weakSelf = sharedAs<UserSettingViewController>();
    std::make_shared<ZAVApi>()->uploading_head_portrait(data,
        [weakSelf](int32_t code, const std::optional<std::string>& message, const nlohmann::json& result) {
            if (auto screen = weakSelf.lock())
                screen->avatarUploaded(code, message, result);
        });
}

void UserSettingViewController::avatarUploaded(int32_t code, const std::optional<std::string>& message, const nlohmann::json& result)
{
    SUProcessView::hideProcessView(*this);
    auto user = currentUser();
    // A success must carry the new avatar address as a JSON string, which becomes the user's
    // stored head image.
    if (code >= 0 && result.is_string() && user) {
        if (auto header = outlets_.imgHeader.lock())
            header->setImage(currentImage_);
        user->setHead_image(result.get<std::string>());
        return;
    }
    if (code == kovaline::AccountRules::kNotRegisteredCode) {
        offerRegistration();
        return;
    }
    if (auto tabs = ZAVPageFlow::sharedPageflow()->tabController())
        kovaline::ShortMessageView::showInView(tabs->view(), message.value_or(""));
}

void UserSettingViewController::actionSheetClickedButtonAtIndex(UIActionSheet& actionSheet, long index)
{
    if (index != actionSheet.cancelButtonIndex())
        switchAccount();
}

void UserSettingViewController::switchAccount()
{
    auto context = ZAVContext::sharedContext();
    auto user = context->user();
    if (!user)
        return;
    bool fullLogin = context->isFullLogin();
    // Logs in again with the same phone: the stored login password after a full login, otherwise
    // the SMS code.
    std::optional<std::string> password = fullLogin ? std::optional(context->loginPwd()) : context->vcode();
    SUProcessView::showProcessViewToWindow(sharedAs<UserSettingViewController>());
    std::weak_ptr<UserSettingViewController> weakSelf = sharedAs<UserSettingViewController>();
    std::make_shared<ZAVApi>()->login(user->phone().value_or(""), password, !fullLogin, true, user->event_session().value_or(""),
        [weakSelf](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVLoginInfo> info) {
            if (auto screen = weakSelf.lock())
                screen->accountSwitched(code, message, kovaline::AccountRules::cameWithResult(info));
        });
}

void UserSettingViewController::accountSwitched(int32_t code, const std::optional<std::string>& message, bool hasResult)
{
    SUProcessView::hideProcessView(*this);
    // This status gets its own alert and no logout.
    if (code == kovaline::AccountRules::kTimeBilledStatus) {
        kovaline::AccountRules::alertTimeBilled();
        return;
    }
    if (code != kLoggedIn || !hasResult) {
        SUAlertUtils::alert(message, std::nullopt);
        return;
    }
    auto context = ZAVContext::sharedContext();
    // Clears both login flags and the cache before the logout flow, so the next screens find no
    // user session.
    context->setIsFullLogin(false);
    context->setHasLogin(false);
    context->cache().clear();
    ZAVPageFlow::sharedPageflow()->logoutFlow();
}

void UserSettingViewController::offerRegistration()
{
    // `showLogin` is the callback handed to the registration offer.
    kovaline::AccountRules::offerRegistration(sharedAs<UserSettingViewController>(), kovaline::AccountRules::kRegisterAtOnceMessage, showLogin);
}
