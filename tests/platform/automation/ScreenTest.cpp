#include "platform/automation/Screen.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITextField.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

constexpr size_t kPhoneLength = 11;

// A small login form: the phone field takes at most eleven characters; the button greets the
// typed number in an alert.
class DemoLoginViewController : public UIViewController, public UITextFieldDelegate {
public:
    std::weak_ptr<UITextField> tfUsername;
    std::weak_ptr<UIButton> btnLogin;

    void viewDidLoad() override { setTitle("登录"); }

    bool textField(UITextField& field, NSRange range, const std::string& replacement) override
    {
        return !(field.text().size() >= kPhoneLength && replacement.size() > range.length);
    }

    void onLoginClicked(UIControl&)
    {
        auto phone = tfUsername.lock()->text();
        auto message = phone.empty() ? std::string("请输入手机号") : "欢迎 " + phone;
        UIAlertView::create(std::nullopt, message, {}, "OK")->show();
    }
};

void buildDemoLoginView(UIViewController& owner)
{
    auto& screen = static_cast<DemoLoginViewController&>(owner);
    auto view = UIView::create(CGRectMake(0, 0, 320, 568));
    auto field = UIView::create<UITextField>(CGRectMake(20, 100, 280, 40));
    field->setAccessibilityIdentifier("tfUsername");
    field->setPlaceholder("手机号");
    field->setDelegate(std::static_pointer_cast<DemoLoginViewController>(screen.shared_from_this()));
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(20, 200, 280, 44));
    button->setTitle("立即登录", UIControlStateNormal);
    button->setAccessibilityIdentifier("btnLogin");
    button->addTarget(std::static_pointer_cast<DemoLoginViewController>(screen.shared_from_this()),
        &DemoLoginViewController::onLoginClicked, UIControlEventTouchUpInside);
    view->addSubview(field);
    view->addSubview(button);
    screen.tfUsername = field;
    screen.btnLogin = button;
    owner.setView(view);
}

class ScreenTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        UIStoryboard::registerScene("Demo", "DemoNavigationController", { [](UIStoryboard& storyboard) {
            return UINavigationController::createWithRootViewController(
                storyboard.instantiateViewControllerWithIdentifier("DemoLoginViewController"));
        }, nullptr }, true);
        UIStoryboard::registerScene("Demo", "DemoLoginViewController",
            { [](UIStoryboard&) { return UIViewController::create<DemoLoginViewController>(); }, buildDemoLoginView });
        window = UIView::create<UIWindow>(CGRectMake(0, 0, 320, 568));
        window->setRootViewController(UIStoryboard::storyboardWithName("Demo")->instantiateInitialViewController());
        window->makeKeyAndVisible();
    }

    Screen screen;
    std::shared_ptr<UIWindow> window;
};

TEST_F(ScreenTest, TypesIntoAFieldTapsTheButtonAndReadsTheAlert)
{
    EXPECT_TRUE(screen.type("tfUsername", "133000000019"));
    EXPECT_EQ(screen.find<UITextField>("tfUsername")->text(), "13300000001") << "the delegate refused the twelfth";
    EXPECT_TRUE(screen.tap("btnLogin"));

    auto alert = screen.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->kind, AlertReading::Kind::Alert);
    EXPECT_EQ(alert->title, std::nullopt);
    EXPECT_EQ(alert->message, "欢迎 13300000001");
    EXPECT_EQ(alert->buttons, std::vector<std::string> { "OK" });

    EXPECT_FALSE(screen.tap("btnLogin")) << "an alert on screen is modal";
    EXPECT_FALSE(screen.tapAlertButton("Cancel"));
    EXPECT_TRUE(screen.tapAlertButton("OK"));
    EXPECT_FALSE(screen.alert());
}

TEST_F(ScreenTest, APastedTextGoesInAsOneEdit)
{
    EXPECT_TRUE(screen.paste("tfUsername", "1330000000123"));
    EXPECT_EQ(screen.find<UITextField>("tfUsername")->text(), "1330000000123");
    EXPECT_FALSE(screen.type("missing", "1"));
}

TEST_F(ScreenTest, ATouchGoesToWhatLiesOnTop)
{
    auto cover = UIView::create(window->bounds());
    window->addSubview(cover);
    EXPECT_FALSE(screen.tap("btnLogin"));
    EXPECT_FALSE(screen.alert()) << "the button got no touch";

    cover->setUserInteractionEnabled(false);
    EXPECT_TRUE(screen.tap("btnLogin"));
    EXPECT_EQ(screen.alert()->message, "请输入手机号");
    screen.tapAlertButton(0);

    screen.find("btnLogin")->setHidden(true);
    EXPECT_EQ(screen.find("btnLogin"), nullptr);
    EXPECT_FALSE(screen.tap("btnLogin"));
}

TEST_F(ScreenTest, FindsViewsInPresentedControllersFirst)
{
    auto modal = UIViewController::create();
    auto field = UIView::create<UITextField>(CGRectMake(0, 0, 100, 30));
    field->setAccessibilityIdentifier("tfUsername");
    modal->view()->addSubview(field);
    window->rootViewController()->presentViewController(modal, false);
    EXPECT_EQ(screen.find("tfUsername"), field);
    EXPECT_EQ(screen.visibleController(), modal);
}

TEST_F(ScreenTest, DescribesTheScreenAsText)
{
    screen.type("tfUsername", "1330");
    for (bool running : { true, false }) {
        auto spinner = UIActivityIndicatorView::createWithStyle(UIActivityIndicatorViewStyle::White);
        spinner->setAccessibilityIdentifier(running ? "running" : "stopped");
        if (running)
            spinner->startAnimating();
        screen.visibleController()->view()->addSubview(spinner);
    }
    UIAlertView::create("错误", "密码不能为空", {}, "OK")->show();
    EXPECT_EQ(screen.describe(),
        "screen DemoLoginViewController \"登录\"\n"
        "  text field \"1330\" placeholder \"手机号\" #tfUsername\n"
        "  button \"立即登录\" #btnLogin\n"
        "  busy #running\n"
        "alert \"错误\": \"密码不能为空\" [OK]\n");
}

TEST_F(ScreenTest, DrivesTheApplicationLifeCycle)
{
    UIApplication::sharedApplication()->becomeActive();
    screen.background();
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationState::Background);
    screen.foreground();
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationState::Active);
}

}
}
