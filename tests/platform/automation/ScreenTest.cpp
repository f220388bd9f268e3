/*
 * Tests Screen, which drives the UI the way a user would: it finds views by accessibility
 * identifier or by handles such as "tab:", "row:" and "nav:", types, pastes, taps, drags, answers
 * alerts and share sheets, and writes the visible screen as text. SetUp registers a two-scene
 * "Demo" storyboard and puts its initial controller, a navigation controller around
 * DemoLoginViewController, into a key window, so each test starts on the login form.
 * buildDemoLoginView makes that form and points the field's delegate and the button's target at
 * the controller. Several tests lay their own views or controllers over the form and check what
 * Screen reaches and reports.
 */
#include "platform/automation/Screen.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableViewController.h"
#include "platform/uikit/UITextField.h"
#include "tests/support/PlatformTest.h"

#include <fmt/format.h>

#include <array>
#include <functional>

namespace kovaline {
namespace {

// The cap the phone field's delegate keeps. The first test types twelve digits and expects the
// first eleven to remain.
constexpr size_t kPhoneLength = 11;

// A small login form: the phone field takes at most eleven characters; the button greets the
// typed number in an alert.
class DemoLoginViewController : public UIViewController, public UITextFieldDelegate {
public:
    // Filled in by buildDemoLoginView. Being weak, these reach the views without keeping them
    // alive on their own, so onLoginClicked's lock() relies on the view tree still holding the
    // field.
    std::weak_ptr<UITextField> tfUsername;
    std::weak_ptr<UIButton> btnLogin;

    void viewDidLoad() override { setTitle("登录"); }

    // Refuses an edit only when the text already has eleven or more bytes and the edit would add
    // more than it replaces. With "13300000001" typed, a "9" at range length 0 is refused because
    // 1 > 0. A deletion (empty replacement, length 1) still passes. An empty field takes any paste
    // whole.
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override
    {
        return !(field.text().size() >= kPhoneLength && replacement.size() > range.length);
    }

    // Reads the field at tap time. An empty field gives the prompt text and anything else gives
    // the greeting. The alert has no title and "OK" as its only button, which is what the first
    // test reads back.
    void onLoginClicked(UIControl&)
    {
        auto phone = tfUsername.lock()->text();
        auto message = phone.empty() ? std::string("请输入手机号") : "欢迎 " + phone;
        UIAlertView::create(std::nullopt, message, {}, "OK")->show();
    }
};

// Registered as the view builder of the login scene, so owner is always a DemoLoginViewController,
// which makes the static_cast hold. The field spans y 100 to 140 and the button spans x 20 to 300,
// y 200 to 244; the tap at 30,220 in a later test lands on the button.
void buildDemoLoginView(UIViewController& owner)
{
    auto& screen = static_cast<DemoLoginViewController&>(owner);
    auto view = UIView::create(CGRectMake(0, 0, 320, 568));
    auto field = UIView::create<UITextField>(CGRectMake(20, 100, 280, 40));
    field->setAccessibilityIdentifier("tfUsername");
    field->setPlaceholder("手机号");
    // The controller itself becomes the delegate, so textField above filters every edit Screen
    // makes.
    field->setDelegate(screen.sharedAs<DemoLoginViewController>());
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(20, 200, 280, 44));
    button->setTitle("立即登录", UIControlStateNormal);
    button->setAccessibilityIdentifier("btnLogin");
    button->addTarget(screen.sharedAs<DemoLoginViewController>(),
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
        // The navigation scene has no view builder and is the one registered with the flag set.
        // Its factory asks the same storyboard for the login scene to use as its root, so both
        // scenes must be registered before the initial controller is made.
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

// type still returns true although the delegate refused the twelfth digit. Once the alert is up,
// taps on the form fail until the alert is answered with one of its own button titles.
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

// A paste reaches the delegate as one edit on an empty field. The length check sees 0 < 11 and
// lets all thirteen characters in.
TEST_F(ScreenTest, APastedTextGoesInAsOneEdit)
{
    EXPECT_TRUE(screen.paste("tfUsername", "1330000000123"));
    EXPECT_EQ(screen.find<UITextField>("tfUsername")->text(), "1330000000123");
    // An identifier that matches no view makes type fail instead of typing anywhere.
    EXPECT_FALSE(screen.type("missing", "1"));
}

TEST_F(ScreenTest, ATouchGoesToWhatLiesOnTop)
{
    // A plain view over the whole window is enough to stop the tap from reaching the button. Once
    // its interaction is off, touches pass through it.
    auto cover = UIView::create(window->bounds());
    window->addSubview(cover);
    EXPECT_FALSE(screen.tap("btnLogin"));
    EXPECT_FALSE(screen.alert()) << "the button got no touch";

    cover->setUserInteractionEnabled(false);
    EXPECT_TRUE(screen.tap("btnLogin"));
    // Nothing was typed, so the button shows the prompt rather than a greeting.
    EXPECT_EQ(screen.alert()->message, "请输入手机号");
    screen.tapAlertButton(0);

    screen.find("btnLogin")->setHidden(true);
    // Hidden views are not found, and so cannot be tapped.
    EXPECT_EQ(screen.find("btnLogin"), nullptr);
    EXPECT_FALSE(screen.tap("btnLogin"));
}

// A finger lands on what lies on top: on a control covered by one that takes touches, the cover
// gets the touch and the control nothing.
TEST_F(ScreenTest, ATouchOnACoveredControlGoesToTheCover)
{
    struct Counter : NSObject {
        int taps = 0;
        void onTap(UIControl&) { ++taps; }
    };
    auto counter = std::make_shared<Counter>();
    auto cover = UIView::create<UIControl>(window->bounds());
    cover->addTarget(counter, &Counter::onTap, UIControlEventTouchUpInside);
    window->addSubview(cover);
    const auto button = screen.find("btnLogin");
    ASSERT_TRUE(button);
    // tapPoint takes a window point, so the button's centre is converted from its own bounds into
    // window coordinates.
    const auto centre = button->convertPointToView(
        CGPointMake(CGRectGetMidX(button->bounds()), CGRectGetMidY(button->bounds())), window.get());

    EXPECT_FALSE(screen.tap("btnLogin")) << "no finger reaches the covered button";
    EXPECT_EQ(counter->taps, 0);
    EXPECT_TRUE(screen.tapPoint(centre));
    EXPECT_EQ(counter->taps, 1);
    EXPECT_FALSE(screen.alert()) << "the button got no touch";
}

// A presented controller is searched before the root's tree. The modal's field shares the form's
// identifier and still wins.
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
    // Only the animating spinner appears in the description, as "busy". The stopped one leaves no
    // line.
    for (bool running : { true, false }) {
        auto spinner = UIActivityIndicatorView::createWithStyle(UIActivityIndicatorViewStyle::White);
        spinner->setAccessibilityIdentifier(running ? "running" : "stopped");
        if (running)
            spinner->startAnimating();
        screen.visibleController()->view()->addSubview(spinner);
    }
    UIAlertView::create("错误", "密码不能为空", {}, "OK")->show();
    // Lines indented under "nav" are the visible controller's views. The alert comes last, with
    // its title, message and buttons.
    EXPECT_EQ(screen.describe(),
        "screen DemoLoginViewController \"登录\"\n"
        "nav \"登录\"\n"
        "  text field \"1330\" placeholder \"手机号\" #tfUsername\n"
        "  button \"立即登录\" #btnLogin\n"
        "  busy #running\n"
        "alert \"错误\": \"密码不能为空\" [OK]\n");
}

// Each sharing-kit sheet shows in the screen text, the oldest first, until the user's share ends;
// the answer reaches the sheet's callback on the main queue.
TEST_F(ScreenTest, TheShareSheetShowsUntilItsShareEnds)
{
    std::vector<std::string> outcomes;
    for (const char* text : { "我刚刚分享了30MB", "土豪送流量" }) {
        ShareSheet sheet;
        sheet.shareOptions.title = "分享到";
        sheet.content.content = text;
        // Records state as an int, so Fail shows as 2 and Cancel as 3. A cancel carries code 0 and
        // an empty description, which leaves two spaces before "true".
        sheet.result = [&outcomes, text](ShareTarget, ShareState state, const ShareError& error, bool end) {
            outcomes.push_back(fmt::format("{} {} {} {} {}", text, static_cast<int>(state), error.code, error.description, end));
        };
        SocialShareKit::showShareActionSheet(std::move(sheet));
    }
    const std::string form = "screen DemoLoginViewController \"登录\"\n"
                             "nav \"登录\"\n"
                             "  text field \"\" placeholder \"手机号\" #tfUsername\n"
                             "  button \"立即登录\" #btnLogin\n";
    EXPECT_EQ(screen.describe(), form + "share sheet \"分享到\": \"我刚刚分享了30MB\" [ok] [fail CODE TEXT] [cancel]\n");

    // The answer goes to the oldest open sheet. Its callback runs only when the loop turns, so
    // outcomes stays empty until runUntilIdle.
    ASSERT_TRUE(screen.answerShareSheet(ShareState::Fail, { -22003, "未安装微信" }));
    EXPECT_TRUE(outcomes.empty()) << "answered on a later turn of the loop";
    runUntilIdle();
    EXPECT_EQ(outcomes, std::vector<std::string> { "我刚刚分享了30MB 2 -22003 未安装微信 true" });
    EXPECT_EQ(screen.describeShareSheet(), "share sheet \"分享到\": \"土豪送流量\" [ok] [fail CODE TEXT] [cancel]\n");

    ASSERT_TRUE(screen.answerShareSheet(ShareState::Cancel));
    runUntilIdle();
    EXPECT_EQ(outcomes.back(), "土豪送流量 3 0  true");
    EXPECT_EQ(screen.describe(), form);
    // With both sheets answered there is none left to answer.
    EXPECT_FALSE(screen.answerShareSheet(ShareState::Success));
}

// Notes the phases of the touches it gets, with their locations in its own coordinates.
class TouchPad : public UIView {
public:
    void touchesBegan(const UITouch& touch) override { note("began", touch); }
    void touchesMoved(const UITouch& touch) override { note("moved", touch); }
    void touchesEnded(const UITouch& touch) override { note("ended", touch); }
    void touchesCancelled(const UITouch& touch) override { note("cancelled", touch); }

    std::vector<std::string> touches;

private:
    void note(const char* phase, const UITouch& touch)
    {
        // Converts the touch into the pad's own coordinates, which the drag case shows can fall
        // outside the pad's 100 by 40 bounds.
        CGPoint at = touch.locationInView(this);
        touches.push_back(fmt::format("{} {},{}", phase, at.x, at.y));
    }
};

TEST_F(ScreenTest, AViewThatHandlesTouchesGetsEveryPhaseWhereTheFingerIs)
{
    struct Case {
        const char* name;
        std::function<bool(Screen&)> touch;
        std::vector<std::string> touches;
    };
    const Case cases[] = {
        { "a tap at the centre", [](Screen& screen) { return screen.tap("pad"); }, { "began 50,20", "ended 50,20" } },
        { "a tap at a point", [](Screen& screen) { return screen.tap("pad", CGPointMake(5, 6)); }, { "began 5,6", "ended 5,6" } },
        { "a drag that leaves the view", [](Screen& screen) {
             // The pad keeps every phase of a touch that began on it, even at 300,300, far beyond
             // its bounds.
             return screen.drag("pad", { CGPointMake(1, 1), CGPointMake(60, 30), CGPointMake(300, 300) });
         }, { "began 1,1", "moved 60,30", "moved 300,300", "ended 300,300" } },
        { "a finger let go without lifting", [](Screen& screen) { return screen.press("pad", CGPointMake(2, 3)) != nullptr; },
            { "began 2,3", "cancelled 2,3" } },
        { "a tap that lands beside the view", [](Screen& screen) { return screen.tap("pad", CGPointMake(-5, 5)); }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Inside a subview moved by its frame and scrolled by its bounds, to check the conversions.
        auto holder = UIView::create(CGRectMake(10, 300, 200, 200));
        // Scrolls the holder's content up by 50 while its frame moves it to 10,300, so Screen must
        // apply both offsets to reach pad's local points.
        holder->setBounds(CGRectMake(0, 50, 200, 200));
        auto pad = UIView::create<TouchPad>(CGRectMake(20, 80, 100, 40));
        pad->setAccessibilityIdentifier("pad");
        holder->addSubview(pad);
        screen.visibleController()->view()->addSubview(holder);

        // A touch counts as taken exactly when the pad noted at least one phase. The tap at -5,5
        // lies outside the pad and gives neither.
        EXPECT_EQ(c.touch(screen), !c.touches.empty());
        EXPECT_EQ(pad->touches, c.touches);
        // Removed so the next case builds a fresh pad and finds only one view called "pad".
        holder->removeFromSuperview();
    }
}

TEST_F(ScreenTest, ATouchThatNoViewHandlesIsNotTaken)
{
    auto plain = UIView::create(CGRectMake(0, 300, 100, 100));
    plain->setAccessibilityIdentifier("plain");
    screen.visibleController()->view()->addSubview(plain);
    // A view that handles no touches does not take a tap, either by identifier or by a point
    // inside it.
    EXPECT_FALSE(screen.tap("plain"));
    EXPECT_FALSE(screen.tapPoint(CGPointMake(50, 350)));
    // The point 30,220 lies in the button's frame of 20,200 by 280,44.
    EXPECT_TRUE(screen.tapPoint(CGPointMake(30, 220))) << "the button";
}

// A list of contacts in a table; a tapped row opens the contact, whose bar has a save button.
class DemoContactsViewController : public UITableViewController {
public:
    // Both the cells' texts and the titles of pushed contacts come from here. A selected row's
    // index reads this array.
    static constexpr std::array<const char*, 2> kNames { "张三", "李四" };
    int saves = 0;

    // Builds one static section with a cell per name, in order, so row:0.0 is the first name and
    // row:1.0 names a section that does not exist.
    void loadView() override
    {
        setView(UIView::create<UITableView>(CGRectMake(0, 0, 320, 400)));
        StaticSections sections(1);
        for (const char* name : kNames) {
            auto cell = UITableViewCell::create(UITableViewCellStyle::Default, std::nullopt);
            cell->textLabel()->setText(name);
            sections.front().push_back(cell);
        }
        setStaticSections(std::move(sections));
    }

    // Pushes a fresh controller titled with the row's name. Its right bar item, "保存", counts saves
    // on this controller.
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override
    {
        auto contact = UIViewController::create();
        contact->setTitle(kNames.at(static_cast<size_t>(indexPath.row)));
        auto self = sharedAs<DemoContactsViewController>();
        // The item holds this controller as its target, and the action casts the target back to
        // count the save.
        contact->navigationItem().setRightBarButtonItem(UIBarButtonItem::itemWithTitle("保存", self,
            [](NSObject& target, UIBarButtonItem&) { ++static_cast<DemoContactsViewController&>(target).saves; }));
        navigationController()->pushViewController(contact, true);
    }
};

TEST_F(ScreenTest, ReachesTabsRowsAndTheNavigationBarByTheirHandles)
{
    auto contacts = UIViewController::create<DemoContactsViewController>();
    contacts->setTitle("好友");
    std::vector<std::shared_ptr<UIViewController>> tabs { UINavigationController::createWithRootViewController(contacts),
        UINavigationController::createWithRootViewController(UIViewController::create()) };
    tabs[0]->tabBarItem()->setTitle("好友");
    tabs[1]->tabBarItem()->setTitle("设置");
    auto tabBarController = UIViewController::create<UITabBarController>();
    tabBarController->setViewControllers(tabs);
    window->setRootViewController(tabBarController);
    // Lets the tab bar finish setting up before the first description is read.
    runUntilIdle();
    EXPECT_EQ(screen.describe(),
        "screen DemoContactsViewController \"好友\"\n"
        "nav \"好友\"\n"
        "  row 0.0\n"
        "    text \"张三\"\n"
        "  row 0.1\n"
        "    text \"李四\"\n"
        "  tab \"好友\" selected\n"
        "  tab \"设置\"\n");

    struct Case {
        const char* handle;
        bool taken;
        std::string shows;
    };
    // Read top to bottom, the cases form a path. Back on the list root fails. Once a contact is
    // pushed, rows of the list and a missing left item are out of reach. "nav:保存" taps the right
    // item. Tab handles take a title or an index, and an index of 2 is past the two tabs.
    const Case cases[] = {
        { "tab:设置", true, "  tab \"设置\" selected\n" },
        { "tab:0", true, "  tab \"好友\" selected\n" },
        { "tab:2", false, "  tab \"好友\" selected\n" },
        { "tab:通讯录", false, "  tab \"好友\" selected\n" },
        { "nav:back", false, "nav \"好友\"\n" },
        { "row:李四", true, "nav \"李四\" [back] [right \"保存\"]\n" },
        { "row:张三", false, "nav \"李四\"" },
        { "nav:left", false, "nav \"李四\"" },
        { "nav:保存", true, "nav \"李四\"" },
        { "nav:back", true, "nav \"好友\"\n" },
        { "row:0.0", true, "nav \"张三\"" },
        { "nav:back", true, "nav \"好友\"\n" },
        { "row:1.0", false, "nav \"好友\"\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(screen.tap(c.handle), c.taken);
        // Runs the loop for a second after each tap, as pushes here are animated, before the
        // screen is read.
        runFor(1);
        auto text = screen.describe();
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
    }
    // Only the single "nav:保存" case tapped the save item.
    EXPECT_EQ(contacts->saves, 1);
}

TEST_F(ScreenTest, DrivesTheApplicationLifeCycle)
{
    UIApplication::sharedApplication()->becomeActive();
    // background and foreground move the shared application between Background and Active.
    screen.background();
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationState::Background);
    screen.foreground();
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationState::Active);
}

}
}
