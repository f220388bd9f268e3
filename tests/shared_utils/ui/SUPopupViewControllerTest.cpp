/*
 * Tests the SUPopupViewController helpers and SUPopupBackgroundView. presentPopupViewController
 * places a popup controller's view, centred, on an overlay added to the presenter's view; the
 * overlay holds a dimmed background view tagged kBackgroundViewTag and, as its second subview, a
 * dismiss button used for taps outside. Dismissal removes the popup's record at once, animates the
 * view out according to the type, then removes the views and runs the completion.
 * popupViewControllers exposes the records per presenter, and a remembered last presenter lets
 * popups be dismissed by the last one, by class or by name. Popup writes its appearance callbacks
 * into the shared journal, so their order can be checked against completions.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"
#include "shared_utils/ui/SUPopupBackgroundView.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/PlatformTest.h"

#include <vector>

namespace kovaline {
namespace {

using namespace SUPopupViewController;

// Shared by every Popup instance and cleared in SetUp, so each test starts with an empty journal.
std::vector<std::string> journal;

class Popup : public UIViewController {
public:
    std::string name = "popup";
    // A fixed 200 by 100 view, so the centred frame and the slide-out end frames can be worked out
    // exactly.
    void loadView() override { setView(UIView::create(CGRectMake(0, 0, 200, 100))); }
    void viewWillAppear(bool) override { journal.push_back(name + " willAppear"); }
    void viewDidAppear(bool) override { journal.push_back(name + " didAppear"); }
    void viewWillDisappear(bool) override { journal.push_back(name + " willDisappear"); }
    void viewDidDisappear(bool) override { journal.push_back(name + " didDisappear"); }
};

class SpecialPopup : public Popup {
};

std::shared_ptr<Popup> popupNamed(const std::string& name)
{
    auto popup = UIViewController::create<Popup>();
    popup->name = name;
    return popup;
}

class SUPopupViewControllerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        journal.clear();
        // With a 320 by 480 presenter, the centred popup sits at ((320 - 200) / 2, (480 - 100) /
        // 2) = (60, 190).
        presenter->view()->setFrame(CGRectMake(0, 0, 320, 480));
    }

    std::shared_ptr<UIView> overlayOf(const std::shared_ptr<UIViewController>& popup) { return popup->view()->superview(); }
    std::shared_ptr<UIButton> dismissButtonOf(const std::shared_ptr<UIViewController>& popup)
    {
        // Takes the overlay's second subview as the dismiss button; at(1) throws if the overlay
        // has fewer than two subviews.
        return std::dynamic_pointer_cast<UIButton>(overlayOf(popup)->subviews().at(1));
    }
    void tapOutside(const std::shared_ptr<UIViewController>& popup)
    {
        auto button = dismissButtonOf(popup);
        // A touch down followed by a touch up that ends inside the button counts as a tap.
        button->touchDown();
        button->touchUp(true);
    }

    std::shared_ptr<UIViewController> presenter = UIViewController::create();
};

TEST_F(SUPopupViewControllerTest, APopupIsCentredOverADimmedOverlayAndLeavesWithItsCallback)
{
    auto popup = popupNamed("tips");
    int dismissedCount = 0;
    presentPopupViewController(presenter, popup, AnimationType::Fade, [&] {
        journal.push_back("dismissed");
        ++dismissedCount;
    });
    auto overlay = overlayOf(popup);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->superview(), presenter->view());
    EXPECT_EQ(popup->view()->frame(), CGRectMake(60, 190, 200, 100));
    EXPECT_EQ(popup->view()->alpha(), 1);
    // The dim background view ends at alpha 0.5 once the popup is shown.
    EXPECT_EQ(overlay->viewWithTag(kBackgroundViewTag)->alpha(), 0.5);
    auto layer = popup->view()->layer();
    EXPECT_EQ(layer->shadowPath(), CGPath::withRect(CGRectMake(0, 0, 200, 100)));
    EXPECT_EQ(layer->shadowOffset(), CGSizeMake(5, 5));
    // The popup's layer gets a shadow along its own bounds, offset by (5, 5), and is rasterised.
    EXPECT_TRUE(layer->shouldRasterize());
    EXPECT_EQ(journal, std::vector<std::string> { "tips willAppear" });
    runFor(0.35);
    EXPECT_EQ(journal.back(), "tips didAppear");

    dismissPopupViewControllerWithAnimationType(presenter, AnimationType::Fade);
    // Records are removed when dismissal starts, while the views stay until the animation
    // finishes.
    EXPECT_TRUE(popupViewControllers(*presenter).empty()) << "records go before the animation";
    EXPECT_NE(overlayOf(popup), nullptr) << "views stay until the animation ends";
    // The fade lasts 0.35 seconds: at 0.34 the completion has not run, and one more 0.01 finishes
    // it.
    runFor(0.34);
    EXPECT_EQ(dismissedCount, 0);
    runFor(0.01);
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_EQ(popup->view()->superview(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string> { "tips willAppear", "tips didAppear", "tips willDisappear", "tips didDisappear", "dismissed" }));
    // The overlay and popup view are both gone, leaving the presenter's view with no subviews.
    EXPECT_EQ(presenter->view()->subviews().size(), 0u);

    // Dismissing again with no popup recorded does not run the completion a second time.
    dismissPopupViewControllerWithAnimationType(presenter, AnimationType::Fade);
    runFor(1);
    EXPECT_EQ(dismissedCount, 1);
}

TEST_F(SUPopupViewControllerTest, TappingOutsideLeavesByTheInTypesWay)
{
    struct Case {
        const char* name;
        AnimationType type;
        CGRect endFrame;
        double endAlpha;
    };
    // The exit follows the entry type: SlideLeftRight ends at x = 320, just past the right edge;
    // SlideBottomTop ends at y = -100, just above the top; None and the unknown value 12 both fade
    // to alpha 0 in place.
    const Case cases[] = {
        { "slide in from the left, out to the right", AnimationType::SlideLeftRight, CGRectMake(320, 190, 200, 100), 1 },
        { "slide out above the top", AnimationType::SlideBottomTop, CGRectMake(60, -100, 200, 100), 1 },
        { "no animation in, fade out", AnimationType::None, CGRectMake(60, 190, 200, 100), 0 },
        { "unknown type fades", static_cast<AnimationType>(12), CGRectMake(60, 190, 200, 100), 0 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto popup = popupNamed("p");
        bool dismissed = false;
        presentPopupViewController(presenter, popup, test.type, [&] { dismissed = true; });
        // The entry animation must finish before the tap, so the exit starts from the centred
        // frame.
        runFor(0.35);
        tapOutside(popup);
        // Straight after the tap the frame and alpha already hold their end values.
        EXPECT_EQ(popup->view()->frame(), test.endFrame);
        EXPECT_EQ(popup->view()->alpha(), test.endAlpha);
        runFor(0.35);
        EXPECT_TRUE(dismissed);
    }
}

TEST_F(SUPopupViewControllerTest, APopupThatForbidsTapsOutsideLeavesOnlyWhenDismissed)
{
    auto popup = popupNamed("password");
    // Passing false forbids dismissal by tapping outside, so the tap leaves the popup recorded.
    presentPopupViewController(presenter, popup, AnimationType::Fade, false, nullptr);
    tapOutside(popup);
    runFor(1);
    EXPECT_EQ(popupViewControllers(*presenter).size(), 1u);
    dismissPopupViewControllerWithAnimationType(presenter, AnimationType::None);
    // Dismissing with AnimationType::None removes the view synchronously.
    EXPECT_EQ(popup->view()->superview(), nullptr) << "type 0 removes at once";
}

TEST_F(SUPopupViewControllerTest, StackedPopupsLeaveTopFirst)
{
    // A window is needed so that hitTest can find which overlay receives a tap.
    auto window = UIView::create<UIWindow>(CGRectMake(0, 0, 320, 480));
    window->setRootViewController(presenter);
    window->makeKeyAndVisible();
    auto lower = popupNamed("lower");
    auto upper = popupNamed("upper");
    std::vector<std::string> callbacks;
    presentPopupViewController(presenter, lower, AnimationType::Fade, [&] { callbacks.push_back("lower"); });
    presentPopupViewController(presenter, upper, AnimationType::Fade, [&] { callbacks.push_back("upper"); });
    runFor(0.35);

    // (10, 10) lies outside both popups, and the hit lands on the upper popup's dismiss button,
    // which shows that the upper overlay covers the lower one.
    auto hit = window->hitTest(CGPointMake(10, 10));
    EXPECT_EQ(hit, dismissButtonOf(upper)) << "a tap reaches only the top overlay";

    // Dismissing by naming the lower popup removes the top one, as the callbacks below confirm.
    dismissViewController(lower, AnimationType::Fade);
    runFor(0.35);
    EXPECT_EQ(callbacks, std::vector<std::string> { "upper" }) << "naming the lower one dismisses the top one";
    // Removing the upper popup leaves the lower popup's dim background at 0.5.
    EXPECT_EQ(overlayOf(lower)->viewWithTag(kBackgroundViewTag)->alpha(), 0.5);
    EXPECT_EQ(popupViewControllers(*presenter), std::vector<std::shared_ptr<UIViewController>> { lower });
    // dismissLastViewControllerWithAnimationType takes no presenter and acts on the last presenter
    // recorded.
    dismissLastViewControllerWithAnimationType(AnimationType::Fade);
    runFor(0.35);
    EXPECT_EQ(callbacks, (std::vector<std::string> { "upper", "lower" }));
}

TEST_F(SUPopupViewControllerTest, TheLastPresenterFollowsTheRecords)
{
    auto other = UIViewController::create();
    auto first = popupNamed("a");
    auto second = popupNamed("b");
    presentPopupViewController(presenter, first, AnimationType::None);
    presentPopupViewController(other, second, AnimationType::None);

    // Dismissing A's popup while B's was presented later leaves B as the last presenter, so the
    // following dismissLast removes B's popup.
    dismissPopupViewControllerWithAnimationType(presenter, AnimationType::None);
    dismissLastViewControllerWithAnimationType(AnimationType::None);
    EXPECT_TRUE(popupViewControllers(*other).empty()) << "after A's popup left first, the last presenter stays B";

    presentPopupViewController(presenter, first, AnimationType::None);
    presentPopupViewController(other, second, AnimationType::None);
    // Dismissing B's popup makes A the last presenter, so the following dismissLast removes A's
    // popup.
    dismissPopupViewControllerWithAnimationType(other, AnimationType::None);
    dismissLastViewControllerWithAnimationType(AnimationType::None);
    EXPECT_TRUE(popupViewControllers(*presenter).empty()) << "after B's popup left, A's is the last";
}

TEST_F(SUPopupViewControllerTest, ClassAndNameLookUpsMatchExactly)
{
    auto special = UIViewController::create<SpecialPopup>();
    presentPopupViewController(presenter, special, AnimationType::None);
    // Dismissal by class or by name matches only the exact class, so neither the base class Popup
    // nor its name removes a SpecialPopup.
    dismissViewControllerWithClass<Popup>(AnimationType::None);
    EXPECT_EQ(popupViewControllers(*presenter).size(), 1u) << "a superclass matches nothing";
    dismissViewControllerWithName("Popup", AnimationType::None);
    EXPECT_EQ(popupViewControllers(*presenter).size(), 1u);
    dismissViewControllerWithName("SpecialPopup", AnimationType::None);
    EXPECT_TRUE(popupViewControllers(*presenter).empty());
}

TEST_F(SUPopupViewControllerTest, APopupAlreadyShownIsRefusedBeforeAnythingIsRecorded)
{
    auto popup = popupNamed("twice");
    presentPopupViewController(presenter, popup, AnimationType::None);
    // Presenting a popup that is already shown is refused, so it is recorded only once.
    presentPopupViewController(presenter, popup, AnimationType::None);
    EXPECT_EQ(popupViewControllers(*presenter).size(), 1u);

    auto inline_ = popupNamed("inline");
    presenter->view()->addSubview(inline_->view());
    // A view already placed in the presenter's view counts as shown, so inline_ is refused and
    // nothing is recorded for it.
    presentPopupViewController(presenter, inline_, AnimationType::None);
    EXPECT_EQ(popupViewControllers(*presenter).size(), 1u);

    dismissPopupViewControllerWithAnimationType(presenter, AnimationType::None);
    // The second dismissal finds no record and leaves inline_'s view where it was placed.
    dismissPopupViewControllerWithAnimationType(presenter, AnimationType::None);
    EXPECT_EQ(presenter->view()->superview(), nullptr);
    EXPECT_EQ(presenter->view()->subviews(), std::vector<std::shared_ptr<UIView>> { inline_->view() });
}

class SUPopupBackgroundViewTest : public PlatformTest { };

TEST_F(SUPopupBackgroundViewTest, DrawsARadialGradientToThreeQuartersBlack)
{
    // The background is drawn only once it is in the key window and the run loop has gone idle.
    auto background = UIView::create<SUPopupBackgroundView>(CGRectMake(0, 0, 320, 480));
    showInKeyWindow(background);
    runUntilIdle();
    auto gradients = drawnOperations<CGContext::DrawRadialGradient>(*background);
    ASSERT_EQ(gradients.size(), 1u);
    const auto& drawn = gradients[0];
    // One radial gradient from transparent at the centre (160, 240), radius 0, to three-quarters
    // black at radius 320; kCGGradientDrawsAfterEndLocation keeps painting the end colour beyond
    // that radius.
    EXPECT_EQ(drawn.gradient.stops, (std::vector<CGGradient::Stop> {
                                        { 0.0, UIColor::colorWithRed(0, 0, 0, 0) }, { 1.0, UIColor::colorWithRed(0, 0, 0, 0.75) } }));
    EXPECT_EQ(drawn.startCenter, CGPointMake(160, 240));
    EXPECT_EQ(drawn.startRadius, 0);
    EXPECT_EQ(drawn.endRadius, 320);
    EXPECT_EQ(drawn.options, kCGGradientDrawsAfterEndLocation);
}

}
}
