#include "account/ForgetPasswordViewController.h"

#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "service/lib/ServiceDigest.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

using Kind = ForgetPasswordViewController::PasswordKind;

// A subscriber whose login password is six digits, so that it can collide with a trade password;
// the trade password it has lets a spending screen's popup offer its reset.
constexpr const char* kResetDigitsPhone = "18100000005";
constexpr const char* kResetDigitsPassword = "258014";
constexpr const char* kDigitsTradePassword = "864213";

class ForgetPasswordViewControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        addSubscriber(kResetDigitsPhone, kResetDigitsPassword, kDigitsTradePassword);
        setBank({ entry("bdll", 20480) }, kResetDigitsPhone);
    }

    // The screen as a user reaches it: the login screen's link for the login password; for the
    // trade password, the link of the popup that a spending screen shows, here the bank's draw
    // screen of the digits subscriber (logged in first when nobody is).
    std::shared_ptr<ForgetPasswordViewController> open(Kind kind)
    {
        auto checks = displayChecks().size();
        if (kind == Kind::LoginPassword) {
            if (visibleScene() != "LoginViewController" && ZAVContext::sharedContext()->isLogined())
                openLoginOverSession();
            else
                openLogin();
            EXPECT_TRUE(screen_.tap("ulForgetPwd"));
        } else {
            openTradePasswordPopup();
            EXPECT_TRUE(screen_.tap("ulvForgetPwd"));
        }
        runFor(1);
        // A blank phone is not asked about.
        auto shown = visible<ForgetPasswordViewController>();
        if (shown && !text("tfPhone").empty())
            waitFor([&] { return displayChecks().size() > checks; });
        return shown;
    }

    // Draws the smallest amount on the bank's draw screen, which brings the trade-password popup.
    void openTradePasswordPopup()
    {
        if (!ZAVContext::sharedContext()->isLogined())
            logIn(kResetDigitsPhone, kResetDigitsPassword);
        if (visibleScene() != "DrawDataViewController") {
            openBankTab();
            ASSERT_TRUE(screen_.tap("btnDrawData"));
            runFor(1);
        }
        ASSERT_TRUE(screen_.clearText("tfDataSize"));
        ASSERT_TRUE(screen_.type("tfDataSize", "10"));
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        runFor(1);
        ASSERT_TRUE(popup());
    }

    // The phone checks sent, without the application's request for its init parameters.
    std::vector<ServiceRequest> displayChecks() const
    {
        auto checks = requestsTo("varify_phone_valid");
        std::erase_if(checks, [](const ServiceRequest& request) { return request.field("phone") == "KOVA"; });
        return checks;
    }

    // Fills the form afresh; a password given to `paste` is pasted into both password fields.
    void fill(const std::string& phone, const std::string& code, const std::string& password, const std::string& confirmation,
        bool paste = false)
    {
        for (const char* field : { "tfPhone", "tfVCode", "tfNewPwd", "tfConfirmPwd" })
            screen_.clearText(field);
        screen_.type("tfPhone", phone);
        screen_.type("tfVCode", code);
        if (paste) {
            screen_.paste("tfNewPwd", password);
            screen_.paste("tfConfirmPwd", confirmation);
            return;
        }
        screen_.type("tfNewPwd", password);
        screen_.type("tfConfirmPwd", confirmation);
    }
};

// The kind decides the new password's placeholder, keyboard and limit, and whether it takes
// digits only; a typed non-digit goes at once, a pasted one only when it comes last.
TEST_F(ForgetPasswordViewControllerTest, KindsShapeThePasswordFields)
{
    struct Case {
        const char* name;
        Kind kind;
        bool paste;
        const char* input;
        const char* expected;
        const char* placeholder;
        UIKeyboardType keyboard;
    } cases[] = {
        { "login password stops at 8", Kind::LoginPassword, false, "Ab.12345x", "Ab.12345", "请输入6~8位新密码", UIKeyboardType::Default },
        { "trade password drops a typed separator", Kind::TradePassword, false, "12.34567", "123456", "请输入6位新密码",
            UIKeyboardType::DecimalPad },
        { "trade password paste loses its last character", Kind::TradePassword, true, "12a456", "12a45", "请输入6位新密码",
            UIKeyboardType::DecimalPad },
        { "trade password paste ending in a letter", Kind::TradePassword, true, "123456x", "123456", "请输入6位新密码",
            UIKeyboardType::DecimalPad },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kind);
        for (const char* field : { "tfNewPwd", "tfConfirmPwd" }) {
            SCOPED_TRACE(field);
            auto shown = screen_.find<UITextField>(field);
            EXPECT_EQ(shown->keyboardType(), c.keyboard);
            ASSERT_TRUE(c.paste ? screen_.paste(field, c.input) : screen_.type(field, c.input));
            EXPECT_EQ(shown->text(), c.expected);
        }
        EXPECT_EQ(screen_.find<UITextField>("tfNewPwd")->placeholder(), c.placeholder);
        popVisible();
    }
}

TEST_F(ForgetPasswordViewControllerTest, PhoneAndCodeLengthLimits)
{
    open(Kind::LoginPassword);
    screen_.type("tfPhone", "133000000012");
    screen_.type("tfVCode", "1234567");
    EXPECT_EQ(text("tfPhone"), "13300000001");
    EXPECT_EQ(text("tfVCode"), "123456");
}

// The form checks run in their order and stop at the first failure; nothing is sent.
TEST_F(ForgetPasswordViewControllerTest, FormChecksInOrder)
{
    struct Case {
        const char* name;
        Kind kind;
        const char* phone;
        const char* code;
        const char* password;
        const char* confirmation;
        bool paste;
        const char* message;
    } cases[] = {
        { "login, all empty", Kind::LoginPassword, "", "", "", "", false, "手机, 验证码, 登录密码, 再次输入登录密码不能为空" },
        { "trade, code missing", Kind::TradePassword, kResetDigitsPhone, "", "135790", "135790", false, "验证码不能为空" },
        { "short phone", Kind::LoginPassword, "1810000000", "123456", "x", "y", false, "手机号不正确" },
        { "short login password", Kind::LoginPassword, kResetDigitsPhone, "123456", "Kov12", "Kova2027", false, "登录密码必须为6~8位" },
        { "long login password", Kind::LoginPassword, kResetDigitsPhone, "123456", "Kova20277", "Kova2027", true, "登录密码必须为6~8位" },
        { "short trade password", Kind::TradePassword, kResetDigitsPhone, "123456", "13579", "1357", false, "交易密码必须为6位" },
        { "letter in the trade password", Kind::TradePassword, kResetDigitsPhone, "123456", "12a4567", "12a4567", true,
            "交易密码只能为0~9的数字" },
        { "trade password is the login password", Kind::TradePassword, kResetDigitsPhone, "123456", kResetDigitsPassword, "135790",
            false, "不能跟登录密码相同" },
        { "login mismatch", Kind::LoginPassword, kResetDigitsPhone, "123456", "Kova2027", "Kova2028", false, "两次输入的登录密码不一致" },
        { "trade mismatch", Kind::TradePassword, kResetDigitsPhone, "123456", "135790", "135791", false, "两次输入的登录密码不一致" },
        { "simple login password", Kind::LoginPassword, kResetDigitsPhone, "123456", "123456", "123456", false, "密码太简单" },
        { "simple trade password", Kind::TradePassword, kResetDigitsPhone, "123456", "111111", "111111", false, "密码太简单" },
    };
    // The login password is reset from the login screen before a login, the trade password by
    // a logged-in user.
    for (auto kind : { Kind::LoginPassword, Kind::TradePassword }) {
        if (kind == Kind::TradePassword)
            logIn(kResetDigitsPhone, kResetDigitsPassword);
        for (const auto& c : cases) {
            if (c.kind != kind)
                continue;
            SCOPED_TRACE(c.name);
            open(c.kind);
            fill(c.phone, c.code, c.password, c.confirmation, c.paste);
            ASSERT_TRUE(screen_.tap("btnSubmit"));
            auto alert = screen_.alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message, c.message);
            EXPECT_EQ(alert->title, c.name == std::string("login, all empty") || c.name == std::string("trade, code missing")
                    ? std::optional<std::string>("错误")
                    : std::nullopt);
            screen_.tapAlertButton(0);
            EXPECT_EQ(visibleScene(), "ForgetPasswordViewController");
            popVisible();
        }
    }
    EXPECT_TRUE(requestsTo("changepassword").empty());
}

// A reset with the code the service sent: the login password of someone not logged in, and the
// trade password of the logged-in user, who is then known to have one.
TEST_F(ForgetPasswordViewControllerTest, ResetsSucceedAndPopTheScreen)
{
    struct Case {
        const char* name;
        Kind kind;
        const char* phone;
        const char* password;
        const char* status;
        const char* session;
    } cases[] = {
        { "login password", Kind::LoginPassword, kPhone, "Kova2027", "0", "KOVA" },
        { "trade password", Kind::TradePassword, kResetDigitsPhone, "135790", "1", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::TradePassword)
            logIn(kResetDigitsPhone, kResetDigitsPassword);
        // What an earlier login left remembered.
        ZAVContext::sharedContext()->setLoginPhone(c.phone);
        ZAVContext::sharedContext()->setLoginPwd(kPassword);
        auto shown = open(c.kind);
        screen_.clearText("tfPhone");
        screen_.type("tfPhone", c.phone);
        auto code = smsCode(c.phone);
        fill(c.phone, code, c.password, c.password);
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        EXPECT_EQ(dismissAlert(), "密码修改成功");
        runFor(1);
        EXPECT_NE(screen_.visibleController(), shown);

        auto request = requestsTo("changepassword").back();
        EXPECT_EQ(request.field("phone"), c.phone);
        EXPECT_EQ(request.field("verificationcode"), ServiceDigest::md5(code));
        EXPECT_EQ(request.field("password"), ServiceDigest::md5(c.password));
        EXPECT_EQ(request.field("status"), c.status);
        EXPECT_EQ(request.field("loginflag"), std::to_string(c.kind));
        if (c.session) {
            EXPECT_EQ(request.field("event_session"), c.session);
        }
        auto user = ZAVContext::sharedContext()->user();
        EXPECT_EQ(user && user->isTranspwd(), c.kind == Kind::TradePassword);
        // A reset login password is no longer remembered: the login screen opened afresh does
        // not fill it in.
        EXPECT_EQ(ZAVContext::sharedContext()->loginPwd(), c.kind == Kind::LoginPassword ? "" : kPassword);
        if (c.kind == Kind::LoginPassword) {
            closePresented();
            openLogin();
            EXPECT_EQ(text("tfUsername"), c.phone);
            EXPECT_EQ(text("tfPwd"), "");
            closePresented();
        }
    }
    auto digests = service_.withState([](ServiceState& state) {
        return std::make_pair(state.subscriber(kPhone)->passwordDigest,
            state.subscriber(kResetDigitsPhone)->tradePasswordDigest.value_or(""));
    });
    EXPECT_EQ(digests.first, ServiceDigest::md5("Kova2027"));
    EXPECT_EQ(digests.second, ServiceDigest::md5("135790"));
}

// Any non-negative code is a success; failures keep the screen and its texts.
TEST_F(ForgetPasswordViewControllerTest, ResetRepliesOtherThanASuccess)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* message;
        bool pops;
    } cases[] = {
        { "status 0", ScriptedReply::withStatus(0, "已受理"), "密码修改成功", true },
        { "wrong code", ScriptedReply::withStatus(205), "验证码错误", false },
        { "other status", ScriptedReply::withStatus(-3, "系统繁忙"), "系统繁忙", false },
        { "no connection", ScriptedReply::droppedConnection(), "Could not connect to the server.", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = open(Kind::LoginPassword);
        service_.scriptNext("changepassword", c.reply);
        fill(kResetDigitsPhone, "123456", "Kova2027", "Kova2027");
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        EXPECT_EQ(dismissAlert(), c.message);
        runFor(1);
        EXPECT_EQ(screen_.visibleController() != shown, c.pops);
        if (c.pops)
            continue;
        EXPECT_EQ(text("tfNewPwd"), "Kova2027");
        popVisible();
    }
}

// A phone that is not registered is offered the registration screen: "好的" pushes it over this
// screen, "取消" closes this screen_.
TEST_F(ForgetPasswordViewControllerTest, UnregisteredPhoneIsOfferedRegistration)
{
    struct Case {
        const char* button;
        const char* scene;
    } cases[] = { { "好的", "RegisterViewController" }, { "取消", "LoginViewController" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        open(Kind::LoginPassword);
        fill(kUnregisteredPhone, "123456", "Kova2027", "Kova2027");
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        ASSERT_TRUE(waitForAlert());
        auto alert = screen_.alert();
        EXPECT_EQ(alert->title, "该用户未注册");
        EXPECT_EQ(alert->message, "现在就注册?");
        EXPECT_EQ(alert->buttons, (std::vector<std::string> { "取消", "好的" }));
        EXPECT_EQ(alert->cancelButtonIndex, 0);
        ASSERT_TRUE(screen_.tapAlertButton(c.button));
        runFor(1);
        EXPECT_EQ(visibleScene(), c.scene);
        if (visibleScene() != "RegisterViewController")
            continue;
        // Back from the registration screen, the phone is checked again.
        auto checks = displayChecks().size();
        ASSERT_TRUE(screen_.tap("nav:back"));
        runFor(1);
        EXPECT_EQ(visibleScene(), "ForgetPasswordViewController");
        EXPECT_TRUE(waitFor([&] { return displayChecks().size() > checks; }));
        // An unregistered number of the operator passes the check quietly.
        EXPECT_FALSE(screen_.alert());
        ASSERT_TRUE(screen_.tap("nav:back"));
        runFor(1);
    }
}

// Each time the screen comes into view the service checks the phone: only 200 passes quietly.
TEST_F(ForgetPasswordViewControllerTest, PhoneCheckOnEveryAppearance)
{
    // Nobody logged in: the phone field is blank and nothing is asked.
    open(Kind::LoginPassword);
    EXPECT_EQ(text("tfPhone"), "");
    runFor(1);
    EXPECT_TRUE(displayChecks().empty());
    EXPECT_FALSE(runUntil([this] { return screen_.alert().has_value(); }, 0.5));
    popVisible();
    closePresented();

    struct Case {
        const char* name;
        std::optional<ScriptedReply> reply;
        const char* message;
    } cases[] = {
        { "valid", std::nullopt, nullptr },
        { "time billed", ScriptedReply::withStatus(266, "按时长计费"), "您的手机上网按时长计费，暂不支持Kovaline功能。" },
        { "status 0", ScriptedReply::withStatus(0, "号码待核实"), "号码待核实" },
    };
    logInWithRandomPassword(kResetDigitsPhone);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            service_.scriptNext("varify_phone_valid", *c.reply);
        auto checks = displayChecks().size();
        open(Kind::LoginPassword);
        EXPECT_EQ(displayChecks().size(), checks + 1);
        EXPECT_EQ(displayChecks().back().field("phone"), kResetDigitsPhone);
        EXPECT_EQ(text("tfPhone"), kResetDigitsPhone);
        if (c.message)
            EXPECT_EQ(dismissAlert(), c.message);
        else
            EXPECT_FALSE(runUntil([this] { return screen_.alert().has_value(); }, 0.5));
        popVisible();
    }
}

}
}
