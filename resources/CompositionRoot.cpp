/*
 * Wires the application at start by building four lists: every storyboard scene with its builder,
 * every segue between scenes, the named nibs, and the named images with their sizes. It registers
 * those lists in that order, then installs the hooks through which the core reaches the page flow
 * and the red-packet service. install() collects a description of each registration that the
 * platform's register calls refuse and returns them, so an empty vector means all were accepted.
 * Segue lines name their source and destination scenes by strings such as "BankNewViewController",
 * the same strings the scene builders' constants use. reset() only hands over to
 * SharedInstances::resetAll.
 */
#include "resources/CompositionRoot.h"

#include "account/ChangeNickNameViewController.h"
#include "account/ChangePwdViewController.h"
#include "account/ForgetPasswordViewController.h"
#include "account/LoginNavigationController.h"
#include "account/LoginViewController.h"
#include "account/PasswordViewController.h"
#include "account/PopRegisterViewController.h"
#include "account/RegisterNavigationController.h"
#include "account/RegisterViewController.h"
#include "account/UserSettingViewController.h"
#include "account/VerifyPwdViewController.h"
#include "account/VerityPhonePwdViewController.h"
#include "account/ZAVGestureLockViewController.h"
#include "bank/BankNewViewController.h"
#include "bank/BankViewController.h"
#include "bank/DataRecordViewController.h"
#include "bank/DrawDataViewController.h"
#include "bank/FriendsViewController.h"
#include "bank/SendResultViewController.h"
#include "bank/SendListAllViewController.h"
#include "bank/SendListViewController.h"
#include "bank/SendToViewController.h"
#include "bank/HomeViewController.h"
#include "bank/SaveDataViewController.h"
#include "bank/ValidDataViewController.h"
#include "bank/ZAVBankView.h"
#include "bank/ZAVDataView.h"
#include "bank/ZAVTabController.h"
#include "core/api/ZAVForcedLogout.h"
#include "core/session/RedPacketCheck.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/TermsWebViewController.h"
#include "core/shell/TipsViewController.h"
#include "core/shell/WebviewViewController.h"
#include "core/shell/ZAVGuideViewController.h"
#include "core/shell/ZAVSplashViewController.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINib.h"
#include "redpacket/DataGiftViewController.h"
#include "redpacket/GetRedPaperViewController.h"
#include "redpacket/MadeRedPaperViewController.h"
#include "redpacket/PacketLists.h"
#include "redpacket/RecGiftInfoViewController.h"
#include "redpacket/SelectedUserViewController.h"
#include "redpacket/SendGiftInfoViewController.h"
#include "redpacket/SendRPListAllViewController.h"
#include "redpacket/SendRPListViewController.h"
#include "redpacket/SendRedPaperResultViewController.h"
#include "redpacket/ZAVRedService.h"
#include "resources/AccountScenes.h"
#include "resources/BankScenes.h"
#include "resources/ControllerScene.h"
#include "resources/DataScenes.h"
#include "resources/FriendsScene.h"
#include "resources/GaugeNibs.h"
#include "resources/GiftInfoScenes.h"
#include "resources/GrabScenes.h"
#include "resources/MainStoryboard.h"
#include "resources/PickerScenes.h"
#include "resources/RecordScenes.h"
#include "resources/RedPacketScenes.h"
#include "resources/SettingsScenes.h"
#include "resources/SplashStoryboard.h"
#include "resources/TradePasswordScene.h"

#include <string>
#include <vector>

namespace kovaline {
namespace {

constexpr CGSize kFullScreenImageSize { 320, 480 };
constexpr CGSize kIconSize { 22, 22 };
constexpr CGSize kSmallIconSize { 20, 20 };
constexpr CGSize kLineSize { 280, 1 };
constexpr CGSize kAvatarSize { 60, 60 };
constexpr CGSize kGestureNodeSize { 64, 64 };
constexpr CGSize kCoinSize { 25, 25 };
constexpr CGSize kActionIconSize { 60, 60 };
constexpr CGSize kDataImageSize { 80, 60 };
// Same 320 by 110 as the bank header page, so the header backgrounds cover a whole page.
constexpr CGSize kBankHeaderPageSize { 320, 110 };
constexpr CGSize kHeaderIconSize { 50, 50 };
constexpr CGSize kStampSize { 70, 50 };
constexpr CGSize kPacketImageSize { 200, 160 };
constexpr CGSize kGoldCoinSize { 50, 50 };

// The tab controller comes first and is the only entry wrapped in initial(). Next come the tab
// roots and pushed screens of "Main", then the login and registration containers and their
// screens, and the two "Splash" scenes last.
std::vector<StoryboardScene> applicationScenes()
{
    using Main = MainStoryboard;
    using Splash = SplashStoryboard;
    using Account = AccountScenes;
    using Settings = SettingsScenes;
    return {
        initial(containerScene<ZAVTabController>(Main::kName, Main::makeTabs)),
        scene<HomeViewController>(Main::kName, Main::buildHomeView),
        scene<BankNewViewController>(Main::kName, BankScenes::buildBankView),
        scene<BankViewController>(Main::kName, BankScenes::buildBankDetailView),
        scene<ValidDataViewController>(Main::kName, BankScenes::buildUsableDataView),
        scene<SaveDataViewController>(Main::kName, BankScenes::buildTransferView),
        scene<DrawDataViewController>(Main::kName, DataScenes::buildDrawView),
        scene<SendToViewController>(Main::kName, DataScenes::buildSendToView),
        scene<SendResultViewController>(Main::kName, DataScenes::buildSendResultView),
        scene<SendListAllViewController>(Main::kName, PickerScenes::buildFullPickerView),
        scene<SendListViewController>(Main::kName, PickerScenes::buildRecentPickerView),
        scene<GetRedPaperViewController>(Main::kName, GrabScenes::buildGrabPopupView),
        scene<DataGiftViewController>(Main::kName, RedPacketScenes::buildGiftView),
        scene<MadeRedPaperViewController>(Main::kName, RedPacketScenes::buildMadeView),
        scene<SendRedPaperResultViewController>(Main::kName, RedPacketScenes::buildSentView),
        scene<SelectedUserViewController>(Main::kName, RedPacketScenes::buildSelectedUsersView),
        scene<SendRPListAllViewController>(Main::kName, PickerScenes::buildMultiPickerView),
        scene<SendRPListViewController>(Main::kName, PickerScenes::buildRecentMultiPickerView),
        scene<FriendsViewController>(Main::kName, FriendsScene::buildFriendsView),
        scene<RecGiftInfoViewController>(Main::kName, GiftInfoScenes::buildReceivedView),
        scene<SendGiftInfoViewController>(Main::kName, GiftInfoScenes::buildSentView),
        scene<DataRecordViewController>(Main::kName, RecordScenes::buildRecordsView),
        containerScene<LoginNavigationController>(Main::kName, Main::makeLoginStack),
        containerScene<RegisterNavigationController>(Main::kName, Main::makeRegisterStack),
        scene<LoginViewController>(Main::kName, Account::buildLoginView),
        scene<ForgetPasswordViewController>(Main::kName, Account::buildForgetPasswordView),
        scene<RegisterViewController>(Main::kName, Account::buildRegisterView),
        scene<PopRegisterViewController>(Main::kName, Account::buildPopRegisterView),
        scene<ChangePwdViewController>(Main::kName, Account::buildChangePwdView),
        scene<ZAVGestureLockViewController>(Main::kName, Account::buildGestureLockView),
        scene<TipsViewController>(Main::kName, Main::buildTipsView),
        scene<WebviewViewController>(Main::kName, Main::buildWebviewView),
        scene<TermsWebViewController>(Main::kName, Main::buildTermsView),
        scene<PasswordViewController>(Main::kName, TradePasswordScene::buildPasswordView),
        scene<UserSettingViewController>(Main::kName, Settings::buildSettingsView),
        scene<ChangeNickNameViewController>(Main::kName, Settings::buildNickNameView),
        scene<VerifyPwdViewController>(Main::kName, Settings::buildVerifyTypeView),
        scene<VerityPhonePwdViewController>(Main::kName, Account::buildVerityPhoneView),
        scene<ZAVSplashViewController>(Splash::kName, Splash::buildSplashView),
        scene<ZAVGuideViewController>(Splash::kName, Splash::buildGuideView),
    };
}

// One segue: from the scene named source in the given storyboard, under identifier, to the scene
// named destination, shown in the given kind.
struct SegueLine {
    const char* storyboard;
    const char* source;
    const char* identifier;
    const char* destination;
    UIStoryboardSegue::Kind kind;
};

// All fourteen lines are in "Main" and of kind Push.
std::vector<SegueLine> applicationSegues()
{
    using enum UIStoryboardSegue::Kind;
    using Settings = SettingsScenes;
    const char* main = MainStoryboard::kName;
    return {
        { main, "LoginViewController", "segue_register", "RegisterViewController", Push },
        { main, "LoginViewController", "segue_forget_pwd", "ForgetPasswordViewController", Push },
        { main, "RegisterViewController", RegisterViewController::kTermsSegue, "WebviewViewController", Push },
        { main, "PopRegisterViewController", RegisterViewController::kTermsSegue, "WebviewViewController", Push },
        { main, Settings::kSettingsScene, UserSettingViewController::kNickNameSegue, Settings::kNickNameScene, Push },
        { main, Settings::kSettingsScene, UserSettingViewController::kChangePasswordSegue, Settings::kChangePasswordScene, Push },
        { main, Settings::kSettingsScene, UserSettingViewController::kVerityTypeSegue, Settings::kVerityTypeScene, Push },
        { main, Settings::kVerityTypeScene, VerifyPwdViewController::kSmsCheckSegue, Settings::kVerityPhoneScene, Push },
        { main, BankScenes::kBankScene, BankNewViewController::kDrawSegue, BankScenes::kDrawScene, Push },
        { main, BankScenes::kBankScene, BankNewViewController::kSendSegue, BankScenes::kSendScene, Push },
        { main, BankScenes::kBankScene, BankScenes::kDetailSegue, BankScenes::kDetailScene, Push },
        { main, BankScenes::kDetailScene, SpendingSegues::kDrawSegue, BankScenes::kDrawScene, Push },
        { main, BankScenes::kDetailScene, SpendingSegues::kSendSegue, BankScenes::kSendScene, Push },
        { main, BankScenes::kUsableScene, BankScenes::kTransferSegue, BankScenes::kTransferScene, Push },
    };
}

// Nibs by name, each named after the class of its top-level view.
struct NibLine {
    const char* name;
    UINib::Builder builder;
};

// Builders are moved into the registry during install, so this list is rebuilt on each call.
std::vector<NibLine> applicationNibs()
{
    return {
        { "ZAVBankView", GaugeNibs::buildBankView },
        { "ZAVDataView", GaugeNibs::buildDataView },
        { "BankHeaderView", BankScenes::buildBankHeaderView },
        { "ZAVGetRedPaperViewController", GrabScenes::buildAnimationView },
        { "ZAVSendRedPaperViewController", GrabScenes::buildAnimationView },
    };
}

struct ImageLine {
    const char* name;
    CGSize size;
};

// Each image is registered with a name and a size.
std::vector<ImageLine> applicationImages()
{
    return {
        { "splash1.jpg", kFullScreenImageSize },
        { "splash2.jpg", kFullScreenImageSize },
        { "splash3.jpg", kFullScreenImageSize },
        { "guide1.jpg", kFullScreenImageSize },
        { "guide2.jpg", kFullScreenImageSize },
        { "guide3.jpg", kFullScreenImageSize },
        { "guide4.jpg", kFullScreenImageSize },
        { "guide5.jpg", kFullScreenImageSize },
        { "icon_back", kIconSize },
        { "icon_close", kIconSize },
        { "icon_sms_pwd.png", kSmallIconSize },
        { "icon_sms_pwd_hi.png", kSmallIconSize },
        { "icon_pwd.png", kSmallIconSize },
        { "icon_pwd_hi.png", kSmallIconSize },
        { "icon_check.png", kSmallIconSize },
        { "icon_check_hi.png", kSmallIconSize },
        { "login_line.png", kLineSize },
        { "icon_default_header", kAvatarSize },
        { "gesture_node_normal", kGestureNodeSize },
        { "gesture_node_selected", kGestureNodeSize },
        { "icon_lock_error", kGestureNodeSize },
        { "icon_action_1", kActionIconSize },
        { "icon_action_1_hi", kActionIconSize },
        { "icon_action_3", kActionIconSize },
        { "icon_action_3_hi", kActionIconSize },
        { "icon_action_4", kActionIconSize },
        { "icon_action_4_hi", kActionIconSize },
        { "icon_action_5", kActionIconSize },
        { "icon_action_5_hi", kActionIconSize },
        { "icon_action_6", kActionIconSize },
        { "icon_action_6_hi", kActionIconSize },
        { "icon_action_9", kActionIconSize },
        { "icon_action_9_hi", kActionIconSize },
        { "icon_data_big", ZAVBankView::kDesignSize },
        { "icon_data_big_l", ZAVBankView::kDesignSize },
        { "icon_data_coin", kCoinSize },
        { "icon_data_small", ZAVDataView::kDesignSize },
        { "icon_data_small_l", ZAVDataView::kDesignSize },
        { "icon_data_more", kDataImageSize },
        { "icon_data_more_l", kDataImageSize },
        { "grayArrow", kIconSize },
        { "icon_get_data_bg", kBankHeaderPageSize },
        { "icon_get_data", kHeaderIconSize },
        { "icon_send_data_bg", kBankHeaderPageSize },
        { "icon_send_data", kHeaderIconSize },
        { GiftInfoScenes::kStampImage, kStampSize },
        { GiftInfoScenes::kLuckiestImage, kSmallIconSize },
        { PacketLists::kNetworkIssueImage, kFullScreenImageSize },
        { PacketLists::kNoReceivedImage, kFullScreenImageSize },
        { PacketLists::kNoSentImage, kFullScreenImageSize },
        { "icon_packet_close", kPacketImageSize },
        { "icon_packet_open", kPacketImageSize },
        { "gold_coin", kGoldCoinSize },
        { "img_rp_bg", kFullScreenImageSize },
    };
}

// Runs after every registration. Each lambda fetches its shared instance when it runs, not when it
// is installed, so it follows whatever instance the accessor returns at that moment.
void installHooks()
{
    ZAVContext::provideApiSession();
    ZAVForcedLogout::setLogoutFlow([] { ZAVPageFlow::sharedPageflow()->logoutFlow(); });
    RedPacketCheck::setCheck("ZAVRedService", [] { ZAVRedService::sharedService()->onCheckRedPaper(); });
}

}

std::vector<std::string> CompositionRoot::install()
{
    // Holds one text per refused registration, in the order of the calls.
    std::vector<std::string> refused;
    // A false result only adds a line; the remaining registrations still run.
    auto note = [&refused](bool registered, const std::string& what) {
        if (!registered)
            refused.push_back(what);
    };
    // The line is taken by non-const reference so its scene can be moved into the registry. The
    // list is a temporary that nothing reads afterwards.
    for (auto& line : applicationScenes())
        note(UIStoryboard::registerScene(line.storyboard, line.identifier, std::move(line.scene), line.isInitial), "scene " + line.identifier);
    for (const auto& line : applicationSegues())
        note(UIStoryboard::registerSegue(line.storyboard, line.source, line.identifier, line.destination, line.kind),
            std::string("segue ") + line.source + " " + line.identifier);
    for (auto& line : applicationNibs())
        note(UINib::registerNib(line.name, std::move(line.builder)), std::string("nib ") + line.name);
    // A refused image is noted as, e.g., "image splash1.jpg".
    for (const auto& line : applicationImages())
        note(UIImage::registerImageNamed(line.name, line.size), std::string("image ") + line.name);
    // Hooks are installed even when some registrations were refused.
    installHooks();
    // An empty result means every scene, segue, nib and image was accepted.
    return refused;
}

void CompositionRoot::reset()
{
    // Only the shared instances are reset here; install() is not called again.
    SharedInstances::resetAll();
}

}
