/*
 * Checks the settings tab: what it shows for the logged-in user, switching the account, the
 * gesture-lock rows and switch, the auto-transfer switch, avatar uploads and nickname changes. The
 * fixture logs in through ScreenTest, turns the page flow to tab index 3 and reads results from
 * two sides: the app's ZAVContext user and the scripted service's subscriber record. Gesture tests
 * store a pattern in PatternStore before logging in, and avatar tests drive an image picker that
 * is prepared on a thread of its own. Tests that loop over case tables dismiss presented
 * controllers or pop to the root between cases, so each case starts from the settings tab.
 */
#include "account/UserSettingViewController.h"

#include "account/ReadableText.h"
#include "account/ZAVGestureLockViewController.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/PatternStore.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/kits/ImageLoader.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIImagePickerController.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"
#include "shared_utils/ui/SUImagePickerService.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <thread>

namespace kovaline {
namespace {

// A second subscriber the service knows, with its own password, nickname and transfer setting.
constexpr const char* kSettingFriendPhone = "18900000002";
constexpr const char* kFriendPassword = "Lina2026";
constexpr const char* kSettingsTab = "UserSettingViewController";
// Caps the picker polls, so a picker that never appears fails the test instead of hanging it.
constexpr int kMaxPickerChecks = 100000;

class UserSettingViewControllerTest : public ScreenTest {
protected:
    // Logs in and shows the settings tab.
    void openSettings(const std::string& phone = kPhone, const std::string& password = kPassword)
    {
        logIn(phone, password);
        showSettingsTab();
    }

    void showSettingsTab()
    {
        // Index 3 is the settings tab; the assertion after the idle run fails if another scene
        // ends up visible.
        ZAVPageFlow::sharedPageflow()->turnToTabByIndex(3);
        runUntilIdle();
        ASSERT_EQ(screen_.visibleController()->sceneIdentifier(), kSettingsTab);
    }

    std::shared_ptr<ZAVLoginInfo> user() const { return ZAVContext::sharedContext()->user(); }

    Subscriber subscriber(const std::string& phone = kPhone)
    {
        // Copies the subscriber record out of the service's state; it dereferences the lookup's
        // result, so the phone must be one the service knows.
        return service_.withState([&](ServiceState& state) { return *state.subscriber(phone); });
    }

    // Null when nothing is presented over the tabs; the tests use it to notice the login screen or
    // a gesture lock.
    std::shared_ptr<UIViewController> presentedOverTabs() const
    {
        return ZAVPageFlow::sharedPageflow()->tabController()->presentedViewController();
    }

    bool switchIsOn(const std::string& identifier) const { return screen_.find<UISwitch>(identifier)->isOn(); }

    // The pattern over nodes 0, 1, 2 and 4 of the lock screen's pad, stored for the phone by an
    // earlier session.
    static void storePattern()
    {
        // The store is created before the save, and the pattern is kept as the MD5 of its node
        // indices joined in order, "0124".
        ASSERT_TRUE(PatternStore().create());
        ASSERT_TRUE(PatternStore().save(kPhone, SUStringCategory::md5("0124")));
    }
    // The same pattern drawn over the pad, through the centres of its nodes.
    void drawPattern()
    {
        // The first three points run along the top row, 96 apart at y 59; the last, (160, 150), is
        // the middle of the second row, which is node 4 on a pad with three nodes per row.
        ASSERT_TRUE(screen_.drag("lockView", { CGPointMake(64, 59), CGPointMake(160, 59), CGPointMake(256, 59), CGPointMake(160, 150) }));
        runUntilIdle();
    }

    // Switches the account from the settings and logs in again on the login screen it ends in.
    void switchAccountTo(const std::string& phone, const std::string& password)
    {
        // The switch asks first in an action sheet; after confirming, the test waits for the login
        // screen, logs in there and closes what is presented.
        ASSERT_TRUE(screen_.tap("cellSwitchAccount"));
        ASSERT_TRUE(screen_.tapAlertButton("切换当前用户"));
        ASSERT_TRUE(waitFor([&] { return visibleScene() == "LoginViewController"; }));
        submitLogin(phone, password);
        closePresented();
    }

    // Taps the row, then, in the picker's sheet, the photo library, and picks the image once the
    // picker is ready (it is prepared on a thread of its own, checked turn by turn).
    void pickAvatar(const std::shared_ptr<UIImage>& image)
    {
        ASSERT_TRUE(screen_.tap("cellAvatar"));
        ASSERT_TRUE(screen_.alert());
        // Button 1 of the sheet picks the photo library.
        ASSERT_TRUE(screen_.tapAlertButton(1));
        std::shared_ptr<UIImagePickerController> picker;
        // Each turn moves the clock on by the picker service's readiness interval, then yields so
        // the thread that prepares the picker can run.
        for (int turn = 0; turn < kMaxPickerChecks && !picker; ++turn) {
            runFor(SUImagePickerService::kReadinessInterval);
            picker = std::dynamic_pointer_cast<UIImagePickerController>(screen_.visibleController());
            if (!picker)
                std::this_thread::yield();
        }
        ASSERT_TRUE(picker);
        // One second before the pick lets the picker finish presenting; one after lets the picked
        // image reach the settings screen.
        runFor(1);
        picker->pickImage(image);
        runFor(1);
    }

    static std::shared_ptr<UIImage> blueSquare()
    {
        // An opaque 8 by 8 image at scale 1, so its size in points is 8 by 8, which a later test
        // checks after the image comes back from the service.
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(8, 8), false, 1);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::colorWithRed(0, 0, 1, 1));
        UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, 8, 8));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }
};

TEST_F(UserSettingViewControllerTest, AppearanceShowsTheLoggedInUser)
{
    struct Case {
        const char* phone;
        const char* password;
        const char* nickName;
        bool autotrans;
    } cases[] = { { kPhone, kPassword, "阿青", true }, { kSettingFriendPhone, kFriendPassword, "小林", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        // Tab 0 is selected first, so that showSettingsTab really turns the tab for each case.
        ZAVPageFlow::sharedPageflow()->turnToTabByIndex(0);
        openSettings(c.phone, c.password);
        EXPECT_EQ(labelText("lblUser"), c.phone);
        EXPECT_EQ(labelText("lblNickName"), c.nickName);
        EXPECT_EQ(switchIsOn("switchAutoDataSave"), c.autotrans);
        // No pattern is stored in this test, so the gesture row offers to add one and the gesture
        // switch is disabled.
        EXPECT_EQ(labelText("lblSetGesture"), "添加手势密码");
        EXPECT_FALSE(screen_.find<UISwitch>("swGesture")->isEnabled());
    }
}

TEST_F(UserSettingViewControllerTest, LoginAfterAnAccountSwitchReloadsTheAvatarAndTheLabels)
{
    openSettings();
    // The image view is looked up once and kept across the switch, so the same view has to pick up
    // the new user's avatar.
    auto header = screen_.find<UIImageView>("imgHeader");
    EXPECT_EQ(ImageLoader::imageURL(*header), user()->head_image());
    // The view asks for the user's avatar address but is still showing the default header image.
    EXPECT_EQ(header->image()->name(), "icon_default_header");

    switchAccountTo(kSettingFriendPhone, kFriendPassword);
    EXPECT_EQ(user()->phone(), kSettingFriendPhone);
    // After the switch the same view loads the friend's address, built from images/head/ and the
    // phone.
    EXPECT_EQ(ImageLoader::imageURL(*header), ZAVApiUtil::genFullUrl("images/head/" + std::string(kSettingFriendPhone) + ".jpg"));
    showSettingsTab();
    EXPECT_EQ(labelText("lblUser"), kSettingFriendPhone);
    EXPECT_EQ(labelText("lblNickName"), "小林");
    EXPECT_FALSE(switchIsOn("switchAutoDataSave"));
}

TEST_F(UserSettingViewControllerTest, WithoutAFullLoginAccountChangesLeadToTheLoginScreen)
{
    struct Case {
        const char* name;
        std::function<bool(Screen&)> act;
    } cases[] = {
        { "avatar", [](Screen& screen) { return screen.tap("cellAvatar"); } },
        { "nickname", [](Screen& screen) { return screen.tap("cellNickName"); } },
        { "password", [](Screen& screen) { return screen.tap("cellChangePwd"); } },
        { "transfer", [](Screen& screen) { return screen.tap("switchAutoDataSave"); } },
        { "gesture switch", [](Screen& screen) { return screen.tap("swGesture"); } },
    };
    // A stored pattern enables the gesture switch.
    storePattern();
    logInWithRandomPassword();
    showSettingsTab();
    // Read once before any tap; every case must leave the gesture switch in this state.
    bool gestureOn = switchIsOn("swGesture");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row or switch answers a random-password login with the same alert, and its first
        // button presents the login navigation controller over the tabs.
        ASSERT_TRUE(c.act(screen_));
        auto alert = screen_.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "随机密码登录无权限");
        EXPECT_EQ(alert->message, "请使用用户密码重新登录");
        ASSERT_TRUE(screen_.tapAlertButton(0));
        runFor(1);
        ASSERT_TRUE(presentedOverTabs());
        EXPECT_EQ(presentedOverTabs()->sceneIdentifier(), "LoginNavigationController");
        presentedOverTabs()->dismissViewControllerAnimated(false);
        runFor(1);
        EXPECT_EQ(screen_.visibleController()->sceneIdentifier(), kSettingsTab);
        // The transfer switch stays on, as it was for this account before the tap.
        EXPECT_TRUE(switchIsOn("switchAutoDataSave"));
        EXPECT_EQ(switchIsOn("swGesture"), gestureOn);
        EXPECT_EQ(ZAVContext::sharedContext()->localEnableGesture(), gestureOn);
    }
    // The transfer switch's case sent no request to the service.
    EXPECT_EQ(requestCount("autotrans"), 0u);
}

TEST_F(UserSettingViewControllerTest, SegueToTheSmsVerityTypeNeverFires)
{
    openSettings();
    // Tapping the verification-type row changes nothing: the settings scene stays visible and no
    // alert appears.
    ASSERT_TRUE(screen_.tap("cellVerityType"));
    runFor(1);
    EXPECT_EQ(screen_.visibleController()->sceneIdentifier(), kSettingsTab);
    EXPECT_FALSE(screen_.alert());
}

TEST_F(UserSettingViewControllerTest, GestureRowsWithoutAStoredPattern)
{
    openSettings();
    // Without a stored pattern the change row presents nothing, while the set row presents the
    // gesture lock.
    ASSERT_TRUE(screen_.tap("cellChangeGesture"));
    runFor(1);
    EXPECT_FALSE(presentedOverTabs());
    ASSERT_TRUE(screen_.tap("cellSetGesture"));
    runFor(1);
    ASSERT_TRUE(presentedOverTabs());
    EXPECT_EQ(screen_.visibleController()->sceneIdentifier(), "ZAVGestureLockViewController");
}

// With a stored pattern the switch turns the lock on and off for the phone, the rows change or
// delete the pattern, and after a deletion the screen offers to add one again.
TEST_F(UserSettingViewControllerTest, GestureRowsAndSwitchWithAStoredPattern)
{
    storePattern();
    openSettings();
    auto context = ZAVContext::sharedContext();
    EXPECT_EQ(labelText("lblSetGesture"), "删除手势密码");
    EXPECT_TRUE(screen_.find<UISwitch>("swGesture")->isEnabled());
    EXPECT_EQ(switchIsOn("swGesture"), context->localEnableGesture());
    // Two turns toggle the switch one way and then back, so it ends where it began; the message
    // depends on which way it goes.
    for (int turn = 0; turn < 2; ++turn) {
        bool wasOn = switchIsOn("swGesture");
        SCOPED_TRACE(wasOn ? "off" : "on");
        ASSERT_TRUE(screen_.tap("swGesture"));
        auto alert = screen_.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, std::nullopt);
        EXPECT_EQ(alert->message, wasOn ? "手势密码解锁功能将被关闭，建议打开手势。" : "下次打开App时要输入手势密码，您的账户将受到保护。");
        // Button 0 applies the change, which shows at once in both the context's flag and the
        // switch.
        ASSERT_TRUE(screen_.tapAlertButton(0));
        EXPECT_EQ(context->localEnableGesture(), !wasOn);
        EXPECT_EQ(switchIsOn("swGesture"), !wasOn);
    }

    struct Case {
        const char* row;
        GestureLockMode mode;
    } cases[] = { { "cellChangeGesture", GestureLockMode::Change }, { "cellSetGesture", GestureLockMode::Delete } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(screen_.tap(c.row));
        runFor(1);
        auto lock = visible<ZAVGestureLockViewController>();
        ASSERT_TRUE(lock) << visibleScene();
        EXPECT_EQ(lock->type(), c.mode);
        // The change lock is closed again; the delete lock is left open for the drawing below.
        if (c.mode == GestureLockMode::Change)
            closePresented();
    }
    // Drawing the stored pattern on the delete lock removes it; afterwards no lock is presented
    // and the settings offer to add a pattern again.
    drawPattern();
    runFor(1);
    EXPECT_EQ(dismissAlert(), "");
    EXPECT_FALSE(presentedOverTabs());
    // A failed read defaults to true and so fails the check; only a read that finds no pattern
    // passes.
    EXPECT_FALSE(PatternStore().hasPattern(kPhone).value_or(true));
    EXPECT_EQ(visibleScene(), kSettingsTab);
    EXPECT_EQ(labelText("lblSetGesture"), "添加手势密码");
    EXPECT_FALSE(screen_.find<UISwitch>("swGesture")->isEnabled());
}

TEST_F(UserSettingViewControllerTest, TransferSwitchChangesOnlyWhenTheServiceAccepts)
{
    struct Case {
        const char* name;
        const char* button;
        std::optional<ScriptedReply> reply;
        bool accepted;
        std::optional<std::string> alert;
    } cases[] = {
        { "cancelled", "取消", std::nullopt, false, std::nullopt },
        { "accepted", "确定", std::nullopt, true, std::nullopt },
        { "refused", "确定", ScriptedReply::withStatus(240, "设置失败"), false, "设置失败" },
        { "no result", "确定", ScriptedReply::withStatus(0, "成功"), false, "成功" },
        { "not registered", "确定", ScriptedReply::withStatus(209, "x"), false, "马上注册?" },
    };
    openSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read per case, because an accepted case flips the setting for the next.
        bool before = user()->autotrans();
        auto requestsBefore = requestCount("autotrans");
        if (c.reply)
            service_.scriptNext("autotrans", *c.reply);
        ASSERT_TRUE(screen_.tap("switchAutoDataSave"));
        auto question = screen_.alert();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->title, "");
        // The question depends on the current setting: one text for turning transfer off, another
        // for turning it on.
        EXPECT_EQ(question->message, before ? "关闭后，每月首日您上月的套餐剩余流量不会转移到您的流量银行中，您的流量银行失去这一部分流量后您可能无法使用红包、送流量等功能。"
                                            : "每月首日您上月的套餐剩余流量将自动转移到您的流量银行中，拥有这些流量您就可以任性的转赠发送流量红包喽！");
        EXPECT_EQ(question->buttons, (std::vector<std::string> { "取消", "确定" }));
        ASSERT_TRUE(screen_.tapAlertButton(c.button));
        // Only "确定" sends a request; "取消" leaves nothing to wait for.
        bool sent = std::string(c.button) == "确定";
        // Ends on whichever comes first: a reply alert or a changed setting.
        ASSERT_TRUE(waitFor([&] { return !sent || screen_.alert() || user()->autotrans() != before; }));
        EXPECT_EQ(requestCount("autotrans"), requestsBefore + (sent ? 1 : 0));
        if (sent) {
            // The field sent is "1" when the setting was on before and "0" when it was off.
            EXPECT_EQ(lastRequest("autotrans").field("autotrans"), before ? "1" : "0");
        }
        // Only the plain accepted case flips the setting; status 240, status 0 and status 209 all
        // leave it as it was.
        EXPECT_EQ(user()->autotrans(), c.accepted ? !before : before);
        EXPECT_EQ(switchIsOn("switchAutoDataSave"), user()->autotrans());
        // The service's record must agree with the app's user after every case, refused ones
        // included.
        EXPECT_EQ(subscriber().autotrans, user()->autotrans());
        EXPECT_EQ(screen_.alert() ? screen_.alert()->message : std::nullopt, c.alert);
        if (screen_.alert()) {
            ASSERT_TRUE(screen_.tapAlertButton(0));
        }
        runFor(1);
        // A case may leave a controller presented over the tabs; it is dismissed so the next case
        // finds the settings tab.
        if (presentedOverTabs()) {
            presentedOverTabs()->dismissViewControllerAnimated(false);
            runFor(1);
        }
    }
}

TEST_F(UserSettingViewControllerTest, PickedAvatarIsUploadedAndItsAddressLoadedOnTheNextRefresh)
{
    openSettings();
    auto picked = blueSquare();
    pickAvatar(picked);
    // Waits until exactly one upload has been recorded and nothing busy is left in the screen's
    // description.
    ASSERT_TRUE(waitFor([&] { return requestCount("uploading_head_portrait") == 1 && screen_.describe().find("busy") == std::string::npos; }));
    auto header = screen_.find<UIImageView>("imgHeader");
    EXPECT_EQ(header->image(), picked);
    auto stored = subscriber().headImage;
    // The service stores the avatar under a folder named after the phone, and the user's address
    // is the full URL of that path.
    EXPECT_TRUE(stored.starts_with("images/head/13300000001/")) << stored;
    EXPECT_EQ(user()->head_image(), ZAVApiUtil::genFullUrl(stored));
    auto upload = lastRequest("uploading_head_portrait");
    ASSERT_EQ(upload.files.size(), 1u);
    // The single uploaded file begins with the PNG signature.
    EXPECT_TRUE(upload.files.front().data.starts_with("\x89PNG"));

    // Logging in again reloads the user from the service; the address is kept, and the header
    // loads the image from it, named by its URL and 8 by 8 in size.
    switchAccountTo(kPhone, kPassword);
    EXPECT_EQ(user()->head_image(), ZAVApiUtil::genFullUrl(stored));
    ASSERT_TRUE(waitFor([&] { return header->image() && header->image()->name() == user()->head_image(); }));
    EXPECT_EQ(header->image()->size(), CGSizeMake(8, 8));
}

TEST_F(UserSettingViewControllerTest, AvatarFailuresKeepTheOldPicture)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* shown;
        bool alert;
    } cases[] = {
        { "refused", ScriptedReply::withStatus(240, "上传失败"), "上传失败", false },
        { "not registered", ScriptedReply::withStatus(209, "x"), "马上注册?", true },
    };
    openSettings();
    auto header = screen_.find<UIImageView>("imgHeader");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service_.scriptNext("uploading_head_portrait", c.reply);
        pickAvatar(blueSquare());
        // Waits until the reply's text appears somewhere on the screen; only the 209 reply shows
        // it as an alert, which offers "取消".
        ASSERT_TRUE(waitFor([&] { return screen_.describe().find(c.shown) != std::string::npos; }));
        // The header still shows the default image after the failed upload.
        EXPECT_EQ(header->image()->name(), "icon_default_header");
        EXPECT_EQ(screen_.alert().has_value(), c.alert);
        if (c.alert) {
            ASSERT_TRUE(screen_.tapAlertButton("取消"));
        }
        // Runs the clock on and dismisses anything presented, so the next case starts from the
        // settings tab.
        runFor(3);
        if (presentedOverTabs()) {
            presentedOverTabs()->dismissViewControllerAnimated(false);
            runFor(1);
        }
    }
}

TEST_F(UserSettingViewControllerTest, MissingCameraIsTold)
{
    openSettings();
    // With the camera marked unavailable, button 0 of the sheet leads to an alert with no title
    // and a message that is not empty; availability is set back at the end.
    UIImagePickerController::setSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera, false);
    ASSERT_TRUE(screen_.tap("cellAvatar"));
    ASSERT_TRUE(screen_.tapAlertButton(0));
    auto alert = screen_.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, std::nullopt);
    EXPECT_FALSE(alert->message.value_or("").empty());
    UIImagePickerController::setSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera, true);
}

TEST_F(UserSettingViewControllerTest, AccountSwitchEndsInTheLoginScreen)
{
    struct Case {
        const char* name;
        bool fullLogin;
    } cases[] = { { "user password", true }, { "sms random password", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fullLogin)
            logIn();
        else
            logInWithRandomPassword();
        showSettingsTab();
        auto session = user()->event_session();
        // The cache is filled first, so the check below can show that the switch empties it.
        ZAVContext::sharedContext()->cache()["contacts"] = std::any(1);
        ASSERT_TRUE(screen_.tap("cellSwitchAccount"));
        auto sheet = screen_.alert();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->kind, AlertReading::Kind::ActionSheet);
        EXPECT_EQ(sheet->title, std::nullopt);
        EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "切换当前用户", "取消" }));
        ASSERT_TRUE(screen_.tapAlertButton("切换当前用户"));
        // The login screen over the tabs once the switch's reply has logged the user out.
        ASSERT_TRUE(waitFor([&] { return presentedOverTabs() != nullptr && !ZAVContext::sharedContext()->isLogined(); }));
        auto sent = lastRequest("login");
        // The switch sends a login request with login_type "1" and the old session; its status is
        // "0" after a password login and "1" after a random-password one.
        EXPECT_EQ(sent.field("login_type"), "1");
        EXPECT_EQ(sent.field("session_id"), session);
        EXPECT_EQ(sent.field("status"), c.fullLogin ? "0" : "1");
        EXPECT_EQ(presentedOverTabs()->sceneIdentifier(), "LoginNavigationController");
        // Tab 0 is selected again, every login flag is cleared and the service no longer knows the
        // old session.
        EXPECT_EQ(ZAVPageFlow::sharedPageflow()->tabController()->selectedIndex(), 0u);
        EXPECT_FALSE(ZAVContext::sharedContext()->isLogined());
        EXPECT_FALSE(ZAVContext::sharedContext()->isFullLogin());
        EXPECT_FALSE(ZAVContext::sharedContext()->hasLogin());
        EXPECT_TRUE(ZAVContext::sharedContext()->cache().empty());
        EXPECT_FALSE(service_.withState([&](ServiceState& state) { return state.sessionPhone(*session).has_value(); }));
        presentedOverTabs()->dismissViewControllerAnimated(false);
        runFor(1);
    }
}

TEST_F(UserSettingViewControllerTest, RefusedAccountSwitchKeepsTheUser)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* message;
    } cases[] = {
        { "refused", ScriptedReply::withStatus(201, "会话已失效，请重新登录"), "会话已失效，请重新登录" },
        { "time billed", ScriptedReply::withStatus(266, "x"), "您的手机上网按时长计费，暂不支持Kovaline功能。" },
        { "a success without a result", ScriptedReply::withStatus(200, "登录成功"), "登录成功" },
    };
    openSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service_.scriptNext("login", c.reply);
        ASSERT_TRUE(screen_.tap("cellSwitchAccount"));
        ASSERT_TRUE(screen_.tapAlertButton("切换当前用户"));
        ASSERT_TRUE(waitFor([&] { return screen_.alert().has_value(); }));
        EXPECT_EQ(screen_.alert()->message, c.message);
        EXPECT_EQ(screen_.alert()->title, std::nullopt);
        ASSERT_TRUE(screen_.tapAlertButton(0));
        // Each refusal leaves the user logged in, with no login screen presented.
        EXPECT_TRUE(ZAVContext::sharedContext()->isLogined());
        EXPECT_FALSE(presentedOverTabs());
    }
}

TEST_F(UserSettingViewControllerTest, NicknameChangeShowsOnTheSettingsAndAtTheService)
{
    openSettings();
    ASSERT_TRUE(screen_.tap("cellNickName"));
    runFor(1);
    ASSERT_EQ(screen_.visibleController()->sceneIdentifier(), "ChangeNickNameViewController");
    EXPECT_EQ(screen_.find<UITextField>("tfNickName")->text(), "阿青");
    ASSERT_TRUE(screen_.clearText("tfNickName"));
    // The typed name has eight characters and the field keeps seven, so the last one is dropped.
    ASSERT_TRUE(screen_.type("tfNickName", "青青子衿悠悠我心"));
    EXPECT_EQ(screen_.find<UITextField>("tfNickName")->text(), "青青子衿悠悠我");
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return screen_.visibleController()->sceneIdentifier() == kSettingsTab; }));
    runFor(1);
    EXPECT_EQ(labelText("lblNickName"), "青青子衿悠悠我");
    EXPECT_EQ(user()->nickName(), "青青子衿悠悠我");
    EXPECT_EQ(subscriber().nickname, "青青子衿悠悠我");
    // Besides the label, the user and the service's record, a success message shows on the screen.
    EXPECT_NE(screen_.describe().find("修改成功！"), std::string::npos);
}

TEST_F(UserSettingViewControllerTest, RefusedNicknamesStayOnTheNicknameScreen)
{
    struct Case {
        const char* name;
        const char* typed;
        std::optional<ScriptedReply> reply;
        std::optional<std::string> alert;
        std::optional<std::string> message;
    } cases[] = {
        { "empty", "", std::nullopt, "不能为空", std::nullopt },
        { "unreadable", "阿\xff", std::nullopt, ReadableText::kUnreadableText, std::nullopt },
        { "refused", "阿蓝", ScriptedReply::withStatus(240, "昵称不可用"), std::nullopt, "昵称不可用" },
        { "session ended", "阿蓝", ScriptedReply::withStatus(206, "x"), "您的账户已被迫下线，请重新登录", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case logs in and opens the nickname screen again.
        openSettings();
        ASSERT_TRUE(screen_.tap("cellNickName"));
        runFor(1);
        auto before = requestCount("modify_user_info");
        if (c.reply)
            service_.scriptNext("modify_user_info", *c.reply);
        ASSERT_TRUE(screen_.clearText("tfNickName"));
        ASSERT_TRUE(screen_.type("tfNickName", c.typed));
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(waitFor([&] { return screen_.alert() || (c.message && screen_.describe().find(*c.message) != std::string::npos); }));
        // Only scripted cases reach the service; an empty or unreadable name is refused before any
        // request is sent.
        EXPECT_EQ(requestCount("modify_user_info"), before + (c.reply ? 1 : 0));
        EXPECT_EQ(screen_.alert() ? screen_.alert()->message : std::nullopt, c.alert);
        if (screen_.alert()) {
            ASSERT_TRUE(screen_.tapAlertButton(0));
        }
        runFor(3);
        // Whatever the case, the service keeps the old nickname.
        EXPECT_EQ(subscriber().nickname, "阿青");
        if (auto presented = presentedOverTabs()) {
            presented->dismissViewControllerAnimated(false);
            runFor(1);
        }
        // Tab 3's navigation controller is popped to its root so the next case starts from the
        // settings.
        ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(3)->popToRootViewControllerAnimated(false);
        runFor(1);
    }
}

TEST_F(UserSettingViewControllerTest, NotRegisteredNicknameOffersRegistrationOrGoesBack)
{
    openSettings();
    ASSERT_TRUE(screen_.tap("cellNickName"));
    runFor(1);
    service_.scriptNext("modify_user_info", ScriptedReply::withStatus(209, "x"));
    // Sure is tapped with the name left as it is; the 209 reply brings an alert that offers
    // registration or "取消".
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return screen_.alert().has_value(); }));
    auto alert = screen_.alert();
    EXPECT_EQ(alert->title, "该用户未注册");
    EXPECT_EQ(alert->message, "马上注册?");
    EXPECT_EQ(alert->buttons, (std::vector<std::string> { "取消", "好的" }));
    // "取消" goes back to the settings tab.
    ASSERT_TRUE(screen_.tapAlertButton("取消"));
    runFor(1);
    EXPECT_EQ(screen_.visibleController()->sceneIdentifier(), kSettingsTab);
}

}
}
