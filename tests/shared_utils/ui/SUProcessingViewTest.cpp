/*
 * Tests SUProcessingView, a busy indicator showing a dark rounded box with a spinner and an
 * optional percent label, progress bar and text. It also tests the SUProcessView helpers, which
 * store one indicator per view controller or view and show it over the view or over the window.
 * The fixture makes a window with screen as its root key and visible, so indicators have a real
 * hierarchy to join. The last tests check SUProgressView's accepted range and its bar and pie
 * drawing.
 */
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIWindow.h"
#include "shared_utils/ui/SUProcessingView.h"
#include "shared_utils/ui/UIView+SUProcessView.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/PlatformTest.h"

#include <algorithm>

namespace kovaline {
namespace {

class SUProcessingViewTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }

    // Counts only the direct subviews that are SUProcessingView instances, so tests can detect
    // duplicates or removal.
    long indicatorsIn(const std::shared_ptr<UIView>& host)
    {
        const auto& subviews = host->subviews();
        return std::count_if(subviews.begin(), subviews.end(), [](const auto& view) { return std::dynamic_pointer_cast<SUProcessingView>(view) != nullptr; });
    }

    std::shared_ptr<UIWindow> window = UIView::create<UIWindow>(CGRectMake(0, 0, 320, 480));
    std::shared_ptr<UIViewController> screen = UIViewController::create();
};

TEST_F(SUProcessingViewTest, APlainIndicatorShowsA150By97BoxInTheMiddle)
{
    auto indicator = SUProcessingView::showWithView(screen->view());
    EXPECT_EQ(indicator->frame(), screen->view()->bounds());
    EXPECT_EQ(indicator->backgroundColor(), std::nullopt);
    // The 150 by 97 box is centred in 320 by 480: (320 - 150) / 2 = 85 and (480 - 97) / 2 = 191.5;
    // the 37 by 37 spinner sits at (150 - 37) / 2 = 56.5 inside the box, 30 from its top.
    EXPECT_EQ(indicator->contentView()->frame(), CGRectMake(85, 191.5, 150, 97));
    EXPECT_EQ(indicator->activity()->frame(), CGRectMake(56.5, 30, 37, 37));
    EXPECT_TRUE(indicator->activity()->isAnimating());
    EXPECT_EQ(indicator->contentView()->layer()->backgroundColor(), UIColor::colorWithRed(0, 0, 0, 0.8));
    EXPECT_EQ(indicator->contentView()->layer()->cornerRadius(), 6);
}

TEST_F(SUProcessingViewTest, TheControllerShowsOneIndicatorOverItsViewOrWindow)
{
    // Hiding before anything has been shown does nothing and leaves nothing reported as showing.
    SUProcessView::hideProcessView(*screen);
    EXPECT_FALSE(SUProcessView::isShowingProgressView(*screen));

    SUProcessView::showProcessViewToView(screen);
    // A second show reuses the stored indicator, so the view still holds only one.
    SUProcessView::showProcessViewToView(screen);
    EXPECT_EQ(indicatorsIn(screen->view()), 1);
    EXPECT_EQ(SUProcessView::processView(*screen)->view(), screen->view());

    // Showing over the window moves the stored indicator off the controller's view.
    SUProcessView::showProcessViewToWindow(screen);
    EXPECT_EQ(indicatorsIn(screen->view()), 0);
    EXPECT_EQ(indicatorsIn(window), 1);
    SUProcessView::hideProcessView(*screen);
    EXPECT_EQ(indicatorsIn(window), 0);
    EXPECT_FALSE(SUProcessView::isShowingProgressView(*screen));
}

TEST_F(SUProcessingViewTest, NothingIsShownForAnUnloadedViewOrAViewOutsideAWindow)
{
    auto unloaded = UIViewController::create();
    // With an unloaded view, showing does nothing and does not force the view to load.
    SUProcessView::showProcessViewToView(unloaded);
    EXPECT_FALSE(SUProcessView::isShowingProgressView(*unloaded));
    EXPECT_FALSE(unloaded->isViewLoaded());

    auto offscreen = UIViewController::create();
    offscreen->loadViewIfNeeded();
    // A loaded view that is not in a window gets an indicator stored, but the indicator is not
    // added anywhere.
    SUProcessView::showProcessViewToWindow(offscreen);
    EXPECT_TRUE(SUProcessView::isShowingProgressView(*offscreen)) << "stored";
    EXPECT_EQ(SUProcessView::processView(*offscreen)->superview(), nullptr) << "but not shown";
}

TEST_F(SUProcessingViewTest, AMaskSwallowsTapsAndAPlainIndicatorLetsThemThrough)
{
    auto button = UIView::create<UIControl>(CGRectMake(0, 0, 50, 50));
    screen->view()->addSubview(button);
    auto mask = SUProcessingView::showWithView(screen->view());
    // The mask covers the button, so the hit test lands on the mask; the plain indicator lets the
    // hit reach the button.
    EXPECT_EQ(window->hitTest(CGPointMake(10, 10)), mask);
    mask->hidden();
    auto plain = SUProcessingView::showWithView(screen->view(), false);
    EXPECT_EQ(window->hitTest(CGPointMake(10, 10)), button);
}

TEST_F(SUProcessingViewTest, PercentBarAndTextChangeTheBox)
{
    auto indicator = SUProcessingView::showWithView(screen->view());
    indicator->setShowProgresNumber(true);
    indicator->setProgress(0.999f);
    // 0.999 shows as "99%", so the percentage is not rounded up.
    EXPECT_EQ(indicator->progressLabel()->text(), "99%");

    indicator->setShowProgressView(true);
    // The bar widens the box to 250, and the 210-wide bar sits 20 from the left, leaving (250 -
    // 210) / 2 = 20 on each side.
    EXPECT_EQ(indicator->contentView()->frame().size.width, 250);
    EXPECT_EQ(indicator->progressView()->frame().size, CGSizeMake(210, 8));
    EXPECT_EQ(indicator->progressView()->frame().origin.x, 20);
    EXPECT_FLOAT_EQ(indicator->progressView()->progress(), 0.999f);

    indicator->setShowProgressView(false);
    EXPECT_EQ(indicator->progressView(), nullptr);
    // Removing the bar drops it entirely and narrows the box to 90.
    EXPECT_EQ(indicator->contentView()->frame().size.width, 90);
}

TEST_F(SUProcessingViewTest, ATextWrapsInsideTheBoxAndLeavesWithNil)
{
    auto indicator = SUProcessingView::showWithView(screen->view());
    indicator->setText("正在加载数据请稍候");
    ASSERT_NE(indicator->textLabel(), nullptr);
    EXPECT_EQ(indicator->textLabel()->font(), UIFont::boldSystemFontOfSize(18));
    // Bold 18-point text wraps into 108 by 44 inside the 120 points left by 150 - 30, and the box
    // grows to 150 by 156.
    EXPECT_EQ(indicator->textLabel()->frame().size, CGSizeMake(108, 44)) << "two lines within 150 - 30";
    EXPECT_EQ(indicator->contentView()->frame().size, CGSizeMake(150, 156));
    indicator->setText(std::nullopt);
    EXPECT_EQ(indicator->textLabel(), nullptr);
    // Clearing the text removes the label, and the box becomes 156 by 97, centred at x = (320 -
    // 156) / 2 = 82.
    EXPECT_EQ(indicator->contentView()->frame(), CGRectMake(82, 191.5, 156, 97)) << "the taller box turned square first";
}

TEST_F(SUProcessingViewTest, TheKeyWindowHasOneIndicatorAtMost)
{
    auto first = SUProcessingView::showOnKeywindow();
    // A second showOnKeywindow returns the same indicator rather than adding another.
    EXPECT_EQ(SUProcessingView::showOnKeywindow(), first);
    EXPECT_EQ(first->superview(), window);
    SUProcessingView::hiddenFromKeyWindow();
    EXPECT_EQ(indicatorsIn(window), 0);
}

TEST_F(SUProcessingViewTest, ClassRemovalsGiveTheIndexAndKeepTheStoredIndicator)
{
    auto host = screen->view();
    host->addSubview(UIView::create());
    SUProcessView::showProcessView(host);
    SUProcessView::showProcessView(host);
    EXPECT_EQ(indicatorsIn(host), 1);
    // hiddenWith removes the indicator from host and returns 1 while one is present, then 0 once
    // none remains.
    EXPECT_EQ(SUProcessingView::hiddenWith(host), 1u);
    EXPECT_EQ(SUProcessingView::hiddenWith(host), 0u);
    // Removal through the class method leaves the stored indicator recorded until
    // hiddenProcessView is called.
    EXPECT_TRUE(SUProcessView::isShowingProgressView(*host)) << "until the owner hides it";
    SUProcessView::hiddenProcessView(*host);
    EXPECT_FALSE(SUProcessView::isShowingProgressView(*host));
}

TEST(SUProgressViewTest, ProgressOutsideZeroToOneIsRefused)
{
    auto bar = UIView::create<SUProgressView>(CGRectMake(0, 0, 210, 8));
    struct Case {
        float value;
        float kept;
    };
    // Values above 1 or below 0 are ignored and the previous 0.5 is kept, while 1.000005 is
    // accepted as set.
    const Case cases[] = { { 0.5f, 0.5f }, { 1.5f, 0.5f }, { -0.1f, 0.5f }, { 1.000005f, 1.000005f } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        bar->setProgress(test.value);
        EXPECT_FLOAT_EQ(bar->progress(), test.kept);
    }
}

class SUProgressViewDrawingTest : public PlatformTest { };

TEST_F(SUProgressViewDrawingTest, AHalfFullRoundedBarDrawsTwoRoundedPaths)
{
    auto bar = UIView::create<SUProgressView>(CGRectMake(0, 0, 200, 8));
    showInKeyWindow(bar);
    runUntilIdle();
    bar->setProgress(0.5f);
    // Setting the progress marks the bar for redrawing.
    EXPECT_TRUE(bar->needsDisplay());
    runUntilIdle();
    auto fills = drawnOperations<CGContext::FillPath>(*bar);
    ASSERT_EQ(fills.size(), 2u);
    // The first fill is the track at 0.4 white and the second is the filled part at 0.8 white.
    EXPECT_EQ(fills[0].color, UIColor::colorWithRed(1, 1, 1, 0.4));
    EXPECT_EQ(fills[1].color, UIColor::colorWithRed(1, 1, 1, 0.8));
    const auto& elements = fills[1].path.elements();
    ASSERT_EQ(elements.size(), 6u);
    // The filled part of a 200 by 8 bar at 0.5 starts at (0, 4), half the height, and its corner
    // arc has radius 4 with a tangent at x = 100, half the width.
    EXPECT_EQ(std::get<CGPath::MoveTo>(elements[0]).point, CGPointMake(0, 4));
    EXPECT_EQ(std::get<CGPath::ArcToPoint>(elements[2]).tangent1, CGPointMake(100, 1));
    EXPECT_EQ(std::get<CGPath::ArcToPoint>(elements[2]).radius, 4);
}

TEST_F(SUProgressViewDrawingTest, APieStaysAPie)
{
    auto pie = UIView::create<SUProgressView>(CGRectMake(0, 0, 40, 40));
    pie->setStyle(2);
    pie->setStyle(0);
    // Once the style is 2 (the pie), setting 0 afterwards is ignored, and the pie keeps an
    // arcRadius of 0.
    EXPECT_EQ(pie->style(), 2);
    EXPECT_EQ(pie->arcRadius(), 0);
    pie->setProgress(0.25f);
    showInKeyWindow(pie);
    runUntilIdle();
    auto fills = drawnOperations<CGContext::FillPath>(*pie);
    ASSERT_EQ(fills.size(), 2u);
    auto sector = std::get<CGPath::Arc>(fills[1].path.elements()[1]);
    EXPECT_EQ(sector.center, CGPointMake(20, 20));
    // For 0.25 the sector is centred at (20, 20) with radius 19 and runs from -90 degrees at the
    // top to 0, a quarter turn.
    EXPECT_EQ(sector.radius, 19);
    EXPECT_FLOAT_EQ(static_cast<float>(sector.startAngle), SUProgressView::radiansFromDegress(-90));
    EXPECT_FLOAT_EQ(static_cast<float>(sector.endAngle), 0);
}

}
}
