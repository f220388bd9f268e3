#include "account/RegisterViewController.h"

#include "account/ReadableText.h"
#include "account/ZAVGestureLockViewController.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "service/lib/AccountEndpoints.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UISwitch.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

constexpr const char* kNewPassword = "Kova2027";
constexpr const char* kRegisterTimeBilledText = "您的手机上网按时长计费，暂不支持Kovaline功能。";
constexpr const char* kTransferOnText
    = "每月首日您上月的套餐剩余流量将自动转移到您的流量银行中，拥有这些流量您就可以任性的转赠发送流量红包喽！";
constexpr const char* kTransferOffText = "关闭后，每月首日您上月的套餐剩余流量不会转移到您的流量银行中，"
                                         "您的流量银行失去这一部分流量后您可能无法使用红包、送流量等功能。";

class RegisterViewControllerTest : public ScreenTest {
protected:
    // The login screen's register link, as a new user taps it.
    void openRegistration()
    {
        openLogin();
        ASSERT_TRUE(screen_.tap("ulRegister"));
        runFor(1);
        ASSERT_EQ(visibleScene(), "RegisterViewController");
    }

    void agree() { ASSERT_TRUE(screen_.tap("btnAgree")); }

    // Fills the form afresh.
    void fill(const std::string& phone, const std::string& code, const std::string& password, const std::string& confirmation,
        const std::string& nickname = "")
    {
        for (const char* field : { "tfPhone", "tfVCode", "tfPwd", "tfComfirmPwd", "tfNickName" })
            screen_.clearText(field);
        screen_.type("tfPhone", phone);
        screen_.type("tfVCode", code);
        screen_.type("tfPwd", password);
        screen_.type("tfComfirmPwd", confirmation);
        screen_.type("tfNickName", nickname);
    }

    // Taps submit and waits until the service's replies were handled.
    void submit()
    {
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        ASSERT_TRUE(waitFor([this] { return !isBusy(); }));
        runFor(1);
    }

    // A new user's form, with the code the service sent, ready to submit.
    void fillNewUser(const std::string& nickname = "")
    {
        fill(kUnregisteredPhone, "", kNewPassword, kNewPassword, nickname);
        auto code = smsCode(kUnregisteredPhone);
        screen_.type("tfVCode", code);
    }

    // The service's next answer about this device: bound to the phone, which has a gesture.
    void scriptDeviceUserWithGesture(const std::string& phone)
    {
        Subscriber subscriber;
        subscriber.phone = phone;
        auto info = AccountEndpoints::loginInfo(subscriber, "DEVICE-SESSION");
        info["is_gesture"] = "1";
        service_.scriptNext("get_phone_number", ScriptedReply::withStatus(200, "查询成功", info));
    }

    FoundView<UIButton> button(const std::string& identifier) const { return screen_.find<UIButton>(identifier); }
    double tipsHeight() const { return screen_.find<UIView>("lblPwdTips")->frame().size.height; }
    size_t sentRequests() const { return requestsTo("varify_phone_query").size() + requestsTo("regist").size(); }
};

// The submit button works only while the terms box is ticked; a second tick takes it back.
TEST_F(RegisterViewControllerTest, TermsBoxGatesTheSubmitButton)
{
    openRegistration();
    fill(kUnregisteredPhone, "123456", kNewPassword, kNewPassword);
    for (bool agreed : { false, true, false }) {
        SCOPED_TRACE(agreed);
        EXPECT_EQ(button("btnAgree")->currentTitle(), agreed ? "√" : " ");
        EXPECT_EQ(button("btnSubmit")->isEnabled(), agreed);
        agree();
    }
    // The box is ticked again after the third tap; untick it and the tap on submit does nothing.
    agree();
    screen_.tap("btnSubmit");
    runFor(1);
    EXPECT_FALSE(screen_.alert());
    EXPECT_EQ(sentRequests(), 0u);
}

TEST_F(RegisterViewControllerTest, FieldLengthLimits)
{
    struct Case {
        const char* field;
        bool paste;
        const char* input;
        const char* expected;
    } cases[] = {
        { "tfNickName", false, "一二三四五六七八", "一二三四五六七" },
        { "tfNickName", true, "一二三四五六七八九", "一二三四五六七八九" },
        { "tfPhone", false, "133000000991", "13300000099" },
        { "tfVCode", false, "1234567", "123456" },
        { "tfPwd", false, "Abc123456", "Abc12345" },
        { "tfComfirmPwd", false, "Abc123456", "Abc12345" },
    };
    openRegistration();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.paste ? " pasted" : " typed"));
        screen_.clearText(c.field);
        ASSERT_TRUE(c.paste ? screen_.paste(c.field, c.input) : screen_.type(c.field, c.input));
        EXPECT_EQ(text(c.field), c.expected);
        // At the limit, more is refused and deletions pass.
        screen_.type(c.field, "9");
        EXPECT_EQ(text(c.field), c.expected);
        screen_.clearText(c.field);
        EXPECT_EQ(text(c.field), "");
    }
}

// The checks stop at the first failure and nothing reaches the service; a password that breaks
// the rules opens the tips instead of an alert.
TEST_F(RegisterViewControllerTest, FormChecksInOrder)
{
    struct Case {
        const char* name;
        const char* phone;
        const char* code;
        const char* password;
        const char* confirmation;
        const char* alert;
        const char* nickname = "";
    } cases[] = {
        { "all empty", "", "", "", "", "手机, 验证码, 登录密码, 再次输入登录密码不能为空" },
        { "unreadable password", kUnregisteredPhone, "123456", "Kova\xff" "1", "Kova\xff" "1", ReadableText::kUnreadableText },
        { "unreadable nickname", kUnregisteredPhone, "123456", kNewPassword, kNewPassword, ReadableText::kUnreadableText,
            "阿\xff" },
        { "confirmation empty", kUnregisteredPhone, "123456", kNewPassword, "", "再次输入登录密码不能为空" },
        { "short phone", "1330000009", "123456", kNewPassword, kNewPassword, "手机号不正确" },
        { "short password", kUnregisteredPhone, "123456", "Kova1", "Kova1", "登录密码必须为6~8位" },
        { "short password before a mismatch", kUnregisteredPhone, "123456", "Kova1", "Kova2", "登录密码必须为6~8位" },
        { "mismatch", kUnregisteredPhone, "123456", kNewPassword, "Kova2028", "两次输入的登录密码不一致" },
        { "rising digits", kUnregisteredPhone, "123456", "123456", "123456", nullptr },
    };
    openRegistration();
    agree();
    EXPECT_GT(static_cast<RegisterViewController&>(*screen_.visibleController()).orgTipsHeight(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.phone, c.code, c.password, c.confirmation, c.nickname);
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        runFor(1);
        if (c.alert) {
            EXPECT_EQ(dismissAlert(), c.alert);
            EXPECT_EQ(tipsHeight(), 0);
        } else {
            EXPECT_FALSE(screen_.alert());
            EXPECT_EQ(tipsHeight(), visible<RegisterViewController>()->orgTipsHeight());
        }
    }
    EXPECT_EQ(sentRequests(), 0u);
}

// The service's answer about the phone, at the code button and at submit: only a number of the
// operator that nobody registered goes on.
TEST_F(RegisterViewControllerTest, PhoneQueryOutcomes)
{
    struct Case {
        const char* name;
        const char* phone;
        std::optional<ScriptedReply> reply;
        const char* alert;
        const char* title;
    } cases[] = {
        { "not the operator's number", kForeignPhone, std::nullopt, "该用户不是Tessaro用户", "" },
        { "already registered", kPhone, std::nullopt, "该用户已经注册", "" },
        { "billed by time", kUnregisteredPhone, ScriptedReply::withStatus(266, "按时长计费"), kRegisterTimeBilledText, nullptr },
        { "refused with a reason", kUnregisteredPhone, ScriptedReply::withStatus(229, "用户不允许注册"), "用户不允许注册", nullptr },
    };
    openRegistration();
    agree();
    for (const auto& c : cases) {
        for (const char* control : { "btnVCode", "btnSubmit" }) {
            SCOPED_TRACE(std::string(c.name) + " at " + control);
            fill(c.phone, "123456", kNewPassword, kNewPassword);
            if (c.reply)
                service_.scriptNext("varify_phone_query", *c.reply);
            auto queries = requestsTo("varify_phone_query").size();
            ASSERT_TRUE(screen_.tap(control));
            ASSERT_TRUE(waitForAlert());
            auto alert = screen_.alert();
            EXPECT_EQ(alert->message, c.alert);
            EXPECT_EQ(alert->title, c.title ? std::optional<std::string>(c.title) : std::nullopt);
            dismissAlert();
            EXPECT_EQ(requestsTo("varify_phone_query").size(), queries + 1);
            EXPECT_EQ(requestsTo("varify_phone_query").back().field("phone"), c.phone);
            EXPECT_TRUE(button("btnVCode")->isEnabled());
        }
    }
    EXPECT_TRUE(requestsTo("getmessagecode").empty());
    EXPECT_TRUE(requestsTo("regist").empty());
}

TEST_F(RegisterViewControllerTest, BlankPhoneAtTheCodeButtonIsAskedFor)
{
    openRegistration();
    ASSERT_TRUE(screen_.tap("btnVCode"));
    EXPECT_EQ(dismissAlert(), "请输入手机号");
    EXPECT_EQ(sentRequests(), 0u);
}

// Flipping the switch asks to confirm; "取消" puts it back. A logged-in user keeps the choice,
// and the registration sends it.
TEST_F(RegisterViewControllerTest, AutomaticTransferChoice)
{
    struct Case {
        const char* name;
        const char* button;
        bool on;
        const char* message;
    } cases[] = {
        { "off, confirmed", "确定", false, kTransferOffText },
        { "on, declined", "取消", false, kTransferOnText },
        { "on, confirmed", "确定", true, kTransferOnText },
        { "off, declined", "取消", true, kTransferOffText },
    };
    logInWithRandomPassword();
    openLoginOverSession();
    openRegistration();
    auto transfer = screen_.find<UISwitch>("autoSaveData");
    ASSERT_TRUE(transfer->isOn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(screen_.tap("autoSaveData"));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(screen_.alert()->title, "");
        EXPECT_EQ(screen_.alert()->message, c.message);
        ASSERT_TRUE(screen_.tapAlertButton(c.button));
        runUntilIdle();
        EXPECT_EQ(transfer->isOn(), c.on);
        EXPECT_EQ(ZAVContext::sharedContext()->user()->autotrans(), c.on);
    }
    EXPECT_TRUE(requestsTo("autotrans").empty());

    // Off, registration sends it off.
    ASSERT_TRUE(screen_.tap("autoSaveData"));
    screen_.tapAlertButton("确定");
    runUntilIdle();
    agree();
    fillNewUser();
    submit();
    EXPECT_EQ(dismissAlert(), "恭喜，注册成功");
    ASSERT_EQ(requestsTo("regist").size(), 1u);
    EXPECT_EQ(requestsTo("regist").back().field("autotrans"), "1");
}

// The service's gesture state for this device when the registration asks for it.
enum class Device { NoGesture, OtherPhone, SamePhone, NoPhone };

struct SuccessCase {
    const char* name;
    Device device;
    const char* scene;
};

class RegistrationSuccessTest : public RegisterViewControllerTest, public ::testing::WithParamInterface<SuccessCase> { };

// A registration logs the new user in, then: the gesture set-up when the service holds no
// gesture for this device; else the stack closes when the device belongs to another phone, and
// the screen stays with its texts otherwise.
TEST_P(RegistrationSuccessTest, LogsInAndGoesOnByTheDevicesGesture)
{
    const auto& c = GetParam();
    switch (c.device) {
    case Device::NoGesture:
        break;
    case Device::OtherPhone:
        scriptDeviceUserWithGesture(kPhone);
        break;
    case Device::SamePhone:
        scriptDeviceUserWithGesture(kUnregisteredPhone);
        break;
    case Device::NoPhone:
        scriptDeviceUserWithGesture("");
        break;
    }
    openRegistration();
    agree();
    fillNewUser("小明");
    submit();
    EXPECT_EQ(dismissAlert(), "恭喜，注册成功");

    auto context = ZAVContext::sharedContext();
    ASSERT_TRUE(context->user());
    EXPECT_EQ(context->user()->phone(), kUnregisteredPhone);
    EXPECT_EQ(context->loginPwd(), kNewPassword);
    EXPECT_TRUE(context->isFullLogin());
    EXPECT_FALSE(context->hasLogin());
    auto request = requestsTo("regist").back();
    EXPECT_EQ(request.field("phone"), kUnregisteredPhone);
    EXPECT_EQ(request.field("nickname"), "小明");
    EXPECT_EQ(request.field("autotrans"), "0");

    EXPECT_EQ(visibleScene(), c.scene);
    if (auto lock = visible<ZAVGestureLockViewController>()) {
        EXPECT_EQ(lock->type(), GestureLockMode::SetAfterRegistration);
        EXPECT_FALSE(lock->isAfterLogin());
    }
    if (visibleScene() == "RegisterViewController") {
        EXPECT_EQ(text("tfPhone"), kUnregisteredPhone);
        EXPECT_EQ(text("tfNickName"), "小明");
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, RegistrationSuccessTest,
    ::testing::Values(SuccessCase { "NoGestureOnTheService", Device::NoGesture, "ZAVGestureLockViewController" },
        SuccessCase { "DeviceOfAnotherPhone", Device::OtherPhone, "HomeViewController" },
        SuccessCase { "DeviceOfTheSamePhone", Device::SamePhone, "RegisterViewController" },
        SuccessCase { "DeviceWithoutAPhone", Device::NoPhone, "RegisterViewController" }),
    [](const ::testing::TestParamInfo<SuccessCase>& info) { return std::string(info.param.name); });

// Failures alert the reply's text; the form keeps its texts and nobody is logged in.
TEST_F(RegisterViewControllerTest, RegistrationFailuresKeepTheForm)
{
    struct Case {
        const char* name;
        std::optional<ScriptedReply> reply;
        bool wrongCode;
        const char* alert;
    } cases[] = {
        { "wrong code", std::nullopt, true, "验证码错误" },
        { "billed by time", ScriptedReply::withStatus(266, "按时长计费"), false, kRegisterTimeBilledText },
        { "already registered", ScriptedReply::withStatus(207, "用户已经被注册过"), false, "用户已经被注册过" },
        { "not allowed", ScriptedReply::withStatus(229, "用户不允许注册"), false, "用户不允许注册" },
        { "200 without a result", ScriptedReply::withStatus(200, "注册成功"), false, "注册成功" },
        { "dropped connection", ScriptedReply::droppedConnection(), false, "Could not connect to the server." },
    };
    openRegistration();
    agree();
    fillNewUser("小明");
    auto sent = text("tfVCode");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto code = c.wrongCode ? std::string("000000") : sent;
        screen_.clearText("tfVCode");
        screen_.type("tfVCode", code);
        if (c.reply)
            service_.scriptNext("regist", *c.reply);
        submit();
        EXPECT_EQ(dismissAlert(), c.alert);
        EXPECT_EQ(visibleScene(), "RegisterViewController");
        EXPECT_EQ(text("tfPhone"), kUnregisteredPhone);
        EXPECT_EQ(text("tfVCode"), code);
        EXPECT_EQ(text("tfNickName"), "小明");
        EXPECT_FALSE(ZAVContext::sharedContext()->user());
    }
}

TEST_F(RegisterViewControllerTest, TermsLinkOpensTheTermsPage)
{
    openRegistration();
    ASSERT_TRUE(screen_.tap("ulTerms"));
    runFor(1);
    EXPECT_EQ(visibleScene(), "WebviewViewController");
    EXPECT_EQ(screen_.visibleController()->title(), "流量银行服务条款");
    ASSERT_TRUE(screen_.tap("nav:left"));
    runFor(1);
    EXPECT_EQ(visibleScene(), "RegisterViewController");
}

// Pushed, the link for existing users goes back to the root of the stack; as the root of the
// registration stack presented over the tabs, back dismisses it and the link leaves for the
// login screen. The terms link works there too.
TEST_F(RegisterViewControllerTest, ClosingActionsOfBothScreens)
{
    openRegistration();
    ASSERT_TRUE(screen_.tap("ulLoginExist"));
    runFor(1);
    EXPECT_EQ(visibleScene(), "LoginViewController");
    closePresented();

    struct Case {
        const char* name;
        const char* target;
        const char* scene;
    } cases[] = {
        { "back", "nav:left", "HomeViewController" },
        { "existing users' link", "ulLoginExist", "LoginViewController" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trade-password popup's registration offer opens it so.
        ZAVPageFlow::sharedPageflow()->showRegisterViewController();
        runFor(1);
        ASSERT_EQ(visibleScene(), "PopRegisterViewController");
        ASSERT_TRUE(screen_.tap(c.target));
        runFor(1);
        EXPECT_EQ(visibleScene(), c.scene);
        closePresented();
    }

    ZAVPageFlow::sharedPageflow()->showRegisterViewController();
    runFor(1);
    ASSERT_TRUE(screen_.tap("ulTerms"));
    runFor(1);
    EXPECT_EQ(visibleScene(), "WebviewViewController");
}

}
}
