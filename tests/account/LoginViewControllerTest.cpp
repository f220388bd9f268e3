#include "account/LoginViewController.h"

#include "account/ReadableText.h"
#include "account/ZAVGestureLockViewController.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/PatternStore.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "service/lib/ServiceDigest.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

constexpr const char* kTimeBilledText = "您的手机上网按时长计费，暂不支持Kovaline功能。";

class LoginViewControllerTest : public ScreenTest {
protected:
    // The login screen as the gesture-lock screen opens it after a forgotten pattern: its
    // forget button tapped, which pushes the login onto the lock's own stack in mode 2.
    void openAfterForgottenPattern()
    {
        ZAVPageFlow::sharedPageflow()->showPatternLockWithType(GestureLockMode::Unlock);
        runFor(1);
        ASSERT_TRUE(screen_.tap("forgetButton"));
        runFor(1);
        ASSERT_EQ(visibleScene(), "LoginViewController");
    }

    // The login screen in the flow, after the kind switch was tapped as often as given.
    void open(bool afterForgottenPattern, int switches)
    {
        if (afterForgottenPattern)
            openAfterForgottenPattern();
        else
            openLogin();
        for (int i = 0; i < switches; ++i)
            ASSERT_TRUE(screen_.tap("btnRamdom"));
    }

    // A login made in an earlier run left the phone and the password stored.
    static void storedLogin()
    {
        ZAVContext::sharedContext()->setLoginPhone(kPhone);
        ZAVContext::sharedContext()->setLoginPwd(kPassword);
    }

    template <class View>
    FoundView<View> find(const std::string& identifier)
    {
        return screen_.find<View>(identifier);
    }

    bool shown(const std::string& identifier) const { return screen_.find(identifier) != nullptr; }
};

// What each mode shows, reached as a person reaches it: the kind switch, in the ordinary flow
// (0 and 1) and after a forgotten pattern (2 and 0).
TEST_F(LoginViewControllerTest, ModesAndTheKindSwitch)
{
    struct Case {
        const char* name;
        bool afterForgottenPattern;
        int switches;
        LoginViewController::LoginType type;
        const char* placeholder;
        const char* password;
        bool phoneEnabled;
        const char* switchTitle;
        const char* icon;
        const char* submitTitle;
        const char* title;
    } cases[] = {
        { "opened", false, 0, LoginViewController::UserPassword, "请输入6~8位密码", kPassword, true, "随机密码",
            "icon_sms_pwd.png", "立即登录", "登录" },
        { "random password", false, 1, LoginViewController::RandomPassword, "请输入随机密码", "", true, "用户密码", "icon_pwd.png",
            "立即登录", "登录" },
        { "back to the user password", false, 2, LoginViewController::UserPassword, "请输入6~8位密码", kPassword, true,
            "随机密码", "icon_sms_pwd.png", "立即登录", "登录" },
        { "forgotten pattern", true, 0, LoginViewController::ForgottenGesture, "请输入随机密码", "", false, "用户密码",
            "icon_pwd.png", "提交", "忘记手势" },
        { "forgotten pattern, user password", true, 1, LoginViewController::UserPassword, "请输入6~8位密码", "", false,
            "随机密码", "icon_sms_pwd.png", "立即登录", "登录" },
        { "forgotten pattern, switched back", true, 2, LoginViewController::ForgottenGesture, "请输入随机密码", "", false,
            "用户密码", "icon_pwd.png", "提交", "忘记手势" },
    };
    storedLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.afterForgottenPattern, c.switches);
        auto login = visible<LoginViewController>();
        ASSERT_TRUE(login);
        EXPECT_EQ(login->loginType(), c.type);
        EXPECT_EQ(login->title(), c.title);
        auto password = find<UITextField>("tfPwd");
        auto phone = find<UITextField>("tfUsername");
        EXPECT_EQ(password->placeholder(), c.placeholder);
        EXPECT_EQ(password->text(), c.password);
        EXPECT_EQ(phone->text(), kPhone);
        EXPECT_EQ(phone->isEnabled(), c.phoneEnabled);
        EXPECT_EQ(shown("btnVCode"), c.type != LoginViewController::UserPassword);
        EXPECT_EQ(find<UIButton>("btnRamdom")->titleForState(UIControlStateNormal), c.switchTitle);
        EXPECT_EQ(find<UIImageView>("imgPwd")->image()->name(), c.icon);
        EXPECT_FALSE(find<UIImageView>("imgPwd")->isHighlighted());
        EXPECT_EQ(find<UIButton>("btnLogin")->currentTitle(), c.submitTitle);
        for (const char* box : { "imgRemPwd", "btnRemPwd", "imgAutoLogin", "btnAutoLogin" })
            EXPECT_EQ(shown(box), c.type == LoginViewController::UserPassword) << box;
        for (const char* link : { "tipImageView", "orLabel", "ulRegister", "ulForgetPwd" })
            EXPECT_EQ(shown(link), c.type != LoginViewController::ForgottenGesture) << link;
        closePresented();
    }
}

// Opening the screen ticks both boxes and stores both flags, whatever they were; each box then
// toggles its flag.
TEST_F(LoginViewControllerTest, BoxesAreTickedOnOpeningAndToggleTheirFlags)
{
    auto context = ZAVContext::sharedContext();
    context->setRememberPwd(false);
    context->setAutoLogin(false);
    openLogin();
    EXPECT_TRUE(context->rememberPwd());
    EXPECT_TRUE(context->autoLogin());
    EXPECT_TRUE(find<UIImageView>("imgRemPwd")->isHighlighted());
    EXPECT_TRUE(find<UIImageView>("imgAutoLogin")->isHighlighted());
    // The screen text says what a person sees of the boxes and the links.
    auto shown = screen_.describe();
    for (const char* line : { "tick box ticked #imgRemPwd", "tick box ticked #imgAutoLogin", "link \"立即注册\" #ulRegister",
             "link \"忘记密码\" #ulForgetPwd" })
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;

    ASSERT_TRUE(screen_.tap("btnRemPwd"));
    ASSERT_TRUE(screen_.tap("btnAutoLogin"));
    EXPECT_FALSE(context->rememberPwd());
    EXPECT_FALSE(context->autoLogin());
    EXPECT_FALSE(find<UIImageView>("imgRemPwd")->isHighlighted());
    EXPECT_FALSE(find<UIImageView>("imgAutoLogin")->isHighlighted());
    EXPECT_NE(screen_.describe().find("tick box not ticked #imgRemPwd"), std::string::npos) << screen_.describe();

    ASSERT_TRUE(screen_.tap("btnRemPwd"));
    EXPECT_TRUE(context->rememberPwd());
    EXPECT_TRUE(find<UIImageView>("imgRemPwd")->isHighlighted());
}

// Switching the kind of password there and back puts the stored password back only while
// "remember password" is ticked.
TEST_F(LoginViewControllerTest, SwitchingKindsBringsBackTheStoredPasswordOnlyWhenRemembered)
{
    struct Case {
        const char* name;
        bool untick;
        const char* password;
    };
    const Case cases[] = {
        { "remembered", false, kPassword },
        { "not remembered", true, "" },
    };
    storedLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openLogin();
        if (c.untick) {
            ASSERT_TRUE(screen_.tap("btnRemPwd"));
        }
        ASSERT_TRUE(screen_.tap("btnRamdom"));
        ASSERT_TRUE(screen_.tap("btnRamdom"));
        EXPECT_EQ(find<UITextField>("tfPwd")->text(), c.password);
        closePresented();
    }
}

// The limits count UTF-16 units: a character outside the basic plane takes two. A paste into a
// shorter text may go past the limit; then only edits that insert no more than they replace pass.
TEST_F(LoginViewControllerTest, FieldLengthLimits)
{
    struct Case {
        const char* name;
        const char* field;
        int switches;
        bool paste;
        const char* input;
        const char* expected;
    } cases[] = {
        { "phone stops at 11", "tfUsername", 0, false, "133000000012", "13300000001" },
        { "phone counts units", "tfUsername", 0, false, "1330000000😀1", "1330000000😀" },
        { "phone paste into a shorter text", "tfUsername", 0, true, "1330000000123", "1330000000123" },
        { "user password stops at 8", "tfPwd", 0, false, "Kova20261", "Kova2026" },
        { "random password stops at 6", "tfPwd", 1, false, "1234567", "123456" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false, c.switches);
        screen_.clearText(c.field);
        ASSERT_TRUE(c.paste ? screen_.paste(c.field, c.input) : screen_.type(c.field, c.input));
        EXPECT_EQ(find<UITextField>(c.field)->text(), c.expected);
        ASSERT_TRUE(screen_.type(c.field, "9"));
        EXPECT_EQ(find<UITextField>(c.field)->text(), c.expected);
        closePresented();
    }
}

TEST_F(LoginViewControllerTest, EmptyOrUnreadableFieldsAreRefusedAndNothingIsSent)
{
    struct Case {
        const char* phone;
        const char* password;
        const char* message;
        std::optional<std::string> title = "错误";
    } cases[] = {
        { "", "", "用户名, 密码不能为空" },
        { kPhone, "", "密码不能为空" },
        { "", "x", "用户名不能为空" },
        { kPhone, "Kova\xff", ReadableText::kUnreadableText, std::nullopt },
        { "1330000\xff", kPassword, ReadableText::kUnreadableText, std::nullopt },
    };
    openLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        screen_.clearText("tfUsername");
        screen_.clearText("tfPwd");
        screen_.type("tfUsername", c.phone);
        screen_.type("tfPwd", c.password);
        ASSERT_TRUE(screen_.tap("btnLogin"));
        auto alert = screen_.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, c.title);
        EXPECT_EQ(alert->message, c.message);
        screen_.tapAlertButton(0);
    }
    EXPECT_TRUE(requestsTo("login").empty());
}

// Every answer but a 200 with a login info ends in one alert; the form keeps its texts and no
// state is stored.
TEST_F(LoginViewControllerTest, FailedLoginsAlertTheirText)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* message;
    } cases[] = {
        { "200 without a result", ScriptedReply::withStatus(200, "登录成功"), "登录成功" },
        { "time billed", ScriptedReply::withStatus(266, "按时长计费", nlohmann::json::object()), kTimeBilledText },
        { "wrong password", ScriptedReply::withStatus(204), "密码错误" },
        { "wrong code", ScriptedReply::withStatus(205), "验证码错误" },
        { "not registered", ScriptedReply::withStatus(209), "用户未注册" },
        { "locked", ScriptedReply::withStatus(211), "用户被锁定" },
        { "wrong name or password", ScriptedReply::withStatus(8985), "用户名或密码错误" },
        { "another status", ScriptedReply::withStatus(300, "服务维护中"), "服务维护中" },
        { "dropped connection", ScriptedReply::droppedConnection(), "无法连接服务器" },
        { "server error", ScriptedReply::withHttpStatus(500), "无法连接服务器" },
        { "not JSON", ScriptedReply::withBody("<html>", "application/json"), "无法连接服务器" },
    };
    openLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service_.scriptNext("login", c.reply);
        submitLogin(kPhone, kPassword);
        EXPECT_EQ(dismissAlert(), c.message);
        EXPECT_EQ(visibleScene(), "LoginViewController");
        EXPECT_EQ(find<UITextField>("tfUsername")->text(), kPhone);
        EXPECT_EQ(find<UITextField>("tfPwd")->text(), kPassword);
        EXPECT_FALSE(ZAVContext::sharedContext()->isLogined());
        EXPECT_FALSE(ZAVContext::sharedContext()->hasLogin());
    }
}

// A login without a stored pattern goes on to the gesture set-up; a random-password login is not
// a full login and keeps the random password; mode 2 logs in with the password as typed.
TEST_F(LoginViewControllerTest, SuccessfulLoginsGoOnToTheGestureSetUp)
{
    struct Case {
        const char* name;
        bool afterForgottenPattern;
        int switches;
        const char* status;
        bool fullLogin;
        bool keepsRandomPassword;
    } cases[] = {
        { "user password", false, 0, "0", true, false },
        { "random password", false, 1, "1", false, true },
        { "forgotten pattern", true, 0, "0", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = ZAVContext::sharedContext();
        context->setVcode(std::nullopt);
        context->setLoginPhone(kPhone);
        open(c.afterForgottenPattern, c.switches);
        // A random password is sent by SMS; the service keeps it for the test to read.
        std::string password = kPassword;
        if (c.status == std::string("1")) {
            ASSERT_EQ(shortMessageAfter([this] { EXPECT_TRUE(screen_.tap("btnVCode")); }), "发送成功");
            password = *service_.withState([](ServiceState& state) { return state.randomPassword(kPhone); });
        }
        submitLogin(c.afterForgottenPattern ? "" : kPhone, password);

        auto lock = visible<ZAVGestureLockViewController>();
        ASSERT_TRUE(lock) << visibleScene();
        EXPECT_EQ(lock->type(), GestureLockMode::Set);
        EXPECT_TRUE(lock->isAfterLogin());
        EXPECT_EQ(lock->isAfterForget(), c.afterForgottenPattern);
        EXPECT_EQ(lock->navigationController()->viewControllers().size(), c.afterForgottenPattern ? 3u : 2u);

        auto request = requestsTo("login").back();
        EXPECT_EQ(request.field("phone"), kPhone);
        EXPECT_EQ(request.field("loginpassword"), ServiceDigest::md5(password));
        EXPECT_EQ(request.field("status"), c.status);
        EXPECT_EQ(request.field("login_type"), "0");
        EXPECT_EQ(request.field("session_id"), "KOVA");

        ASSERT_TRUE(context->user());
        EXPECT_EQ(context->user()->phone(), kPhone);
        EXPECT_TRUE(context->hasLogin());
        EXPECT_EQ(context->isFullLogin(), c.fullLogin);
        if (c.fullLogin) {
            EXPECT_EQ(context->loginPwd(), password);
        }
        if (c.keepsRandomPassword) {
            EXPECT_EQ(context->vcode(), password);
        } else {
            EXPECT_NE(context->vcode(), password);
        }
        closePresented();
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
    }
}

// A phone whose pattern an earlier session stored is done after the login: the login stack
// closes and the user is back on the tab shell. After a forgotten pattern the login goes on to
// the set-up all the same, since the user is to draw a new one.
TEST_F(LoginViewControllerTest, StoredPatternEndsTheLoginUnlessItWasForgotten)
{
    struct Case {
        const char* name;
        bool afterForgottenPattern;
        bool closed;
    } cases[] = {
        { "ordinary login", false, true },
        { "forgotten pattern", true, false },
    };
    ASSERT_TRUE(PatternStore().create());
    ASSERT_TRUE(PatternStore().save(kPhone, SUStringCategory::md5("0124")));
    storedLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.afterForgottenPattern, 0);
        submitLogin(c.afterForgottenPattern ? "" : kPhone, kPassword);
        auto context = ZAVContext::sharedContext();
        ASSERT_TRUE(context->user());
        EXPECT_EQ(context->user()->phone(), kPhone);
        EXPECT_TRUE(context->hasLogin());
        auto presented = ZAVPageFlow::sharedPageflow()->tabController()->presentedViewController();
        EXPECT_EQ(presented == nullptr, c.closed) << visibleScene();
        if (!c.closed) {
            auto lock = visible<ZAVGestureLockViewController>();
            ASSERT_TRUE(lock) << visibleScene();
            EXPECT_EQ(lock->type(), GestureLockMode::Set);
            EXPECT_TRUE(lock->isAfterForget());
        }
        EXPECT_EQ(PatternStore().digest(kPhone), SUStringCategory::md5("0124"));
        closePresented();
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
    }
}

TEST_F(LoginViewControllerTest, SuccessAnnouncesTheAccountSwitch)
{
    auto observer = std::make_shared<NSObject>();
    std::vector<std::shared_ptr<NSObject>> senders;
    NSNotificationCenter::defaultCenter()->addObserver(observer, "SwitchAccount",
        [&senders](const NSNotification& notification) { senders.push_back(notification.object()); });
    openLogin();
    auto login = visible<LoginViewController>();
    submitLogin(kPhone, kPassword);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders.front(), login);
}

}
}
