/*
 * Tests SUPopupCoverView, a card shown on a dark mask view (hud) in its own window at status-bar
 * level, with delegate calls before it appears and before it disappears. WindowTest provides the
 * main key window and a screen that can rotate. The tests cover the view hierarchy when shown, the
 * fade on dismissal and the return of the key window, a text-effects window lying above the main
 * window, re-showing without animation, rotation with the interface orientation, the bounce
 * animation and the background colour.
 */
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/ui/SUPopupCoverView.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/WindowTest.h"

#include <numbers>

namespace kovaline {
namespace {

// The platform's window of the keyboard's text effects, which may lie above the main window.
class UITextEffectsWindow : public UIWindow { };

// Records the two cover callbacks in order, so tests can check that each one happens once and
// when.
class CoverWatcher : public SUPopupCoverViewDelegate {
public:
    void popupCoverViewWillAppear(SUPopupCoverView&) override { heard.push_back("will appear"); }
    void popupCoverViewWillDisappear(SUPopupCoverView&) override { heard.push_back("will disappear"); }

    std::vector<std::string> heard;
};

class SUPopupCoverViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        card = UIView::create<SUPopupCoverView>(CGRectMake(0, 0, 280, 200));
        card->setPopupCoverDelegate(watcher);
    }

    // The cover window is whatever window the mask is in, so it becomes null once the mask has
    // been removed.
    std::shared_ptr<UIWindow> coverWindow() const { return card->hud()->window(); }

    std::shared_ptr<CoverWatcher> watcher = std::make_shared<CoverWatcher>();
    std::shared_ptr<SUPopupCoverView> card;
};

TEST_F(SUPopupCoverViewTest, ShowsTheCardCentredOnADarkMaskAboveTheStatusBar)
{
    card->show();
    auto mask = card->hud();
    ASSERT_NE(coverWindow(), nullptr);
    EXPECT_TRUE(coverWindow()->isKeyWindow());
    EXPECT_EQ(coverWindow()->windowLevel(), UIWindowLevelStatusBar);
    EXPECT_EQ(mask->superview(), coverWindow());
    EXPECT_EQ(card->superview(), mask);
    EXPECT_EQ(mask->frame(), UIScreen::mainScreen().bounds());
    EXPECT_EQ(mask->layer()->backgroundColor(), UIColor::colorWithRed(0, 0, 0, 0.6));
    // The 280 by 200 card is centred on a 320 by 568 screen: x = (320 - 280) / 2 = 20 and y = (568
    // - 200) / 2 = 184.
    EXPECT_EQ(card->frame(), CGRectMake(20, 184, 280, 200));
    EXPECT_EQ(watcher->heard, std::vector<std::string> { "will appear" });
}

TEST_F(SUPopupCoverViewTest, DismissalFadesThenGivesTheKeyWindowBack)
{
    card->show();
    // Waits for the show animation to finish before dismissing.
    runFor(0.35);
    card->dismissViewAnimated(true);
    // The mask's alpha is 0 straight away, while the card stays in the hierarchy until the
    // 0.35-second fade ends.
    EXPECT_EQ(card->hud()->alpha(), 0);
    EXPECT_NE(card->superview(), nullptr) << "until the fade ends";
    runFor(0.35);
    EXPECT_EQ(card->superview(), nullptr);
    EXPECT_EQ(card->hud()->superview(), nullptr);
    EXPECT_EQ(coverWindow(), nullptr);
    EXPECT_TRUE(window->isKeyWindow());
    // Once the fade ends, the cover window has left the application's window list and only the
    // main window is left.
    EXPECT_EQ(UIApplication::sharedApplication()->windows(), std::vector { window });
    EXPECT_EQ(watcher->heard, (std::vector<std::string> { "will appear", "will disappear" }));
}

TEST_F(SUPopupCoverViewTest, TheMainWindowGetsTheKeyEvenUnderTheTextEffectsWindow)
{
    // A visible text-effects window above the main window; after dismissal the key must still go
    // to the main window rather than to this one.
    auto textEffects = UIView::create<UITextEffectsWindow>(UIScreen::mainScreen().bounds());
    textEffects->setHidden(false);
    auto log = std::make_shared<LogRecorder>();
    SULog::setHandler(log);
    SULog::setLogEnable(true);
    card->show();
    card->dismissViewAnimated(false);
    EXPECT_TRUE(window->isKeyWindow());
    ASSERT_EQ(log->lines.size(), 2u);
    // Dismissal logs two lines, at levels 0 and 1, and each one names
    // removeViewAndDisvisibleWindow and lists the windows, including the text-effects window.
    EXPECT_EQ(log->levels, (std::vector<int32_t> { 0, 1 }));
    for (const auto& line : log->lines) {
        EXPECT_NE(line.find("SUMaskView (-[SUMaskView removeViewAndDisvisibleWindow])"), std::string::npos) << line;
        EXPECT_NE(line.find("windows ("), std::string::npos) << line;
        EXPECT_NE(line.find("UITextEffectsWindow"), std::string::npos) << line;
    }
}

TEST_F(SUPopupCoverViewTest, ACardCanBeShownAgainWithoutAnimation)
{
    card->show();
    card->dismissViewAnimated(true);
    // The fade must finish before showWithoutAnimation, so the card is shown again from its fully
    // dismissed state.
    runFor(0.35);
    card->showWithoutAnimation();
    EXPECT_EQ(card->hud()->alpha(), 1);
    EXPECT_TRUE(coverWindow()->isKeyWindow());
    EXPECT_EQ(card->superview(), card->hud());
}

TEST_F(SUPopupCoverViewTest, TheMaskTurnsWithTheStatusBar)
{
    struct Case {
        const char* name;
        UIInterfaceOrientation orientation;
        double angle;
        CGSize bounds;
    };
    // Each orientation gives the rotation the mask must take and its bounds: the landscape cases
    // turn by minus or plus pi / 2 and swap the bounds to 568 by 320, upside down turns by pi, and
    // portrait returns to no rotation.
    const Case cases[] = {
        { "landscape left", UIInterfaceOrientation::LandscapeLeft, -std::numbers::pi / 2, CGSizeMake(568, 320) },
        { "landscape right", UIInterfaceOrientation::LandscapeRight, std::numbers::pi / 2, CGSizeMake(568, 320) },
        { "upside down", UIInterfaceOrientation::PortraitUpsideDown, std::numbers::pi, CGSizeMake(320, 568) },
        { "portrait", UIInterfaceOrientation::Portrait, 0, CGSizeMake(320, 568) },
    };
    card->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen.rotate(c.orientation);
        auto mask = card->hud();
        EXPECT_EQ(mask->rotationTransform(), CGAffineTransformMakeRotation(c.angle));
        EXPECT_EQ(mask->transform(), CGAffineTransformMakeRotation(c.angle));
        EXPECT_EQ(mask->bounds().size, c.bounds);
        // The card is re-centred in the mask's turned bounds, for example at (284, 160) in
        // landscape.
        EXPECT_EQ(card->center(), CGPointMake(c.bounds.width / 2, c.bounds.height / 2));
    }
}

TEST_F(SUPopupCoverViewTest, ACardShownInLandscapeIsTurnedAtOnce)
{
    // Rotating before show checks that the rotation is applied while showing, not only when a
    // later orientation change happens.
    screen.rotate(UIInterfaceOrientation::LandscapeLeft);
    card->show();
    EXPECT_EQ(card->hud()->transform(), CGAffineTransformMakeRotation(-std::numbers::pi / 2));
    EXPECT_EQ(card->hud()->bounds().size, CGSizeMake(568, 320));
}

TEST_F(SUPopupCoverViewTest, TheBounceScalesTheCardForAHalfSecond)
{
    // Show animation type 1 chooses the bounce, which is added to the card's layer under the key
    // "test".
    card->hud()->setShowAnimatedType(1);
    card->show();
    auto bounce = card->layer()->animationForKey("test");
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->keyPath(), "transform.scale");
    // The scale keyframes are checked in order; after 0.55 seconds the animation has been removed
    // from the layer.
    EXPECT_EQ(bounce->values(), (std::vector<double> { 0, 0.5, 1.3, 1, 0.5, 1 }));
    runFor(0.55);
    EXPECT_EQ(card->layer()->animationForKey("test"), nullptr);
}

TEST_F(SUPopupCoverViewTest, ABackgroundColourReplacesTheGradient)
{
    // Setting a background colour stores it as bgColor and also makes it the view's own background
    // colour.
    card->setBackgroundColor(UIColor::redColor());
    EXPECT_EQ(card->bgColor(), UIColor::redColor());
    EXPECT_EQ(card->backgroundColor(), UIColor::redColor());
}

}
}
