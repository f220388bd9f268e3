/*
 * Checks view hierarchy order, weak superview links, tag search, autoresizing, hit testing, point
 * conversion, layout and display passes, animation completions, and label sizing and drawing. Most
 * tests build small trees under the fixture's 200 × 100 parent. Tests needing layout, drawing or
 * completions put views in a window and turn the run loop, since that work waits for it.
 * LayoutCountingView and DisplayCountingView record each layoutSubviews and drawRect call so
 * passes can be counted and ordered.
 */
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/PlatformTest.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace kovaline {
namespace {

class UIViewTest : public PlatformTest {
protected:
    std::shared_ptr<UIView> parent = UIView::create(CGRectMake(0, 0, 200, 100));
};

TEST_F(UIViewTest, SubviewsKeepTheirOrderThroughInsertAndMove)
{
    // Traced: adding a and b gives [a, b]; c at 0 gives [c, a, b]; d below b gives [c, a, d, b].
    // Bringing c to the front and sending b to the back give [b, a, d, c], and b above d moves b
    // out of place 0 to give [a, d, b, c].
    auto a = UIView::create(), b = UIView::create(), c = UIView::create(), d = UIView::create();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubviewAtIndex(c, 0);
    parent->insertSubviewBelowSubview(d, b);
    EXPECT_EQ(parent->subviews(), (std::vector { c, a, d, b }));
    parent->bringSubviewToFront(c);
    parent->sendSubviewToBack(b);
    EXPECT_EQ(parent->subviews(), (std::vector { b, a, d, c }));
    parent->insertSubviewAboveSubview(b, d);
    EXPECT_EQ(parent->subviews(), (std::vector { a, d, b, c }));
    d->removeFromSuperview();
    EXPECT_EQ(d->superview(), nullptr);
    EXPECT_EQ(parent->subviews(), (std::vector { a, b, c }));

    auto other = UIView::create();
    other->addSubview(a);
    EXPECT_EQ(a->superview(), other);
    EXPECT_EQ(parent->subviews(), (std::vector { b, c }));
}

TEST_F(UIViewTest, SuperviewIsHeldWeakly)
{
    auto child = UIView::create();
    parent->addSubview(child);
    // The fixture's pointer is parent's only owner, so resetting it frees the view and the child's
    // weak link empties.
    parent.reset();
    EXPECT_EQ(child->superview(), nullptr);
}

TEST_F(UIViewTest, ViewWithTagSearchesDepthFirst)
{
    auto child = UIView::create(), grandchild = UIView::create();
    grandchild->setTag(7);
    child->addSubview(grandchild);
    parent->addSubview(child);
    EXPECT_EQ(parent->viewWithTag(7), grandchild);
    EXPECT_EQ(parent->viewWithTag(8), nullptr);
    // Tag 0 finds parent itself: the search checks the receiver first, and a new view's tag is 0.
    EXPECT_EQ(parent->viewWithTag(0), parent);
}

TEST_F(UIViewTest, AutoresizingFollowsTheSuperviewsSize)
{
    struct Case {
        const char* name;
        unsigned mask;
        CGRect expected;
    };
    // The superview grows from 200 × 100 to 300 × 160; the child starts at (20, 10, 100, 40).
    const Case cases[] = {
        { "none", UIViewAutoresizingNone, CGRectMake(20, 10, 100, 40) },
        { "flexible size", UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight, CGRectMake(20, 10, 200, 100) },
        { "flexible left and top", UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin, CGRectMake(120, 70, 100, 40) },
        { "all margins", UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
                | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin,
            CGRectMake(40, 20, 100, 40) },
    };
    // The host grows by 100 × 60. Flexible size adds this to the width and height; flexible left
    // and top add it to x and y. With all four margins it is split in proportion: margins of 20
    // left and 80 right give x 20 + 20 = 40, and 10 top and 50 bottom give y 10 + 10 = 20.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto host = UIView::create(CGRectMake(0, 0, 200, 100));
        auto child = UIView::create(CGRectMake(20, 10, 100, 40));
        child->setAutoresizingMask(test.mask);
        host->addSubview(child);
        host->setFrame(CGRectMake(0, 0, 300, 160));
        EXPECT_EQ(child->frame(), test.expected);
    }
}

TEST_F(UIViewTest, HitTestingFindsTheTopmostInteractiveView)
{
    auto button = UIView::create<UIControl>(CGRectMake(10, 10, 50, 30));
    auto label = UIView::create<UILabel>(CGRectMake(10, 10, 50, 30));
    parent->addSubview(button);
    parent->addSubview(label);
    EXPECT_EQ(parent->hitTest(CGPointMake(20, 20)), button) << "labels let touches through";

    auto cover = UIView::create(CGRectMake(0, 0, 200, 100));
    parent->addSubview(cover);
    // A plain view on top takes the touch. Once hidden it is skipped, and a point outside parent
    // hits nothing.
    EXPECT_EQ(parent->hitTest(CGPointMake(20, 20)), cover);
    cover->setHidden(true);
    EXPECT_EQ(parent->hitTest(CGPointMake(20, 20)), button);
    EXPECT_EQ(parent->hitTest(CGPointMake(500, 20)), nullptr);
}

TEST_F(UIViewTest, ConvertsPointsThroughFramesAndScrollOffsets)
{
    auto child = UIView::create(CGRectMake(10, 20, 100, 100));
    auto grandchild = UIView::create(CGRectMake(5, 5, 10, 10));
    parent->addSubview(child);
    child->addSubview(grandchild);
    // Frames add up: grandchild's origin (5, 5) inside child at (10, 20) is (15, 25) in parent.
    EXPECT_EQ(grandchild->convertPointToView(CGPointZero, parent.get()), CGPointMake(15, 25));
    child->setBounds(CGRectMake(0, 30, 100, 100));
    // Moving child's bounds origin to y 30 shifts its contents up 30, giving (15, −5). Parent is
    // the top of this tree, so the result matches parent's coordinates.
    EXPECT_EQ(grandchild->convertPointToView(CGPointZero, nullptr), CGPointMake(15, -5));
    EXPECT_EQ(parent->convertPointFromView(CGPointMake(1, 1), grandchild.get()), CGPointMake(16, -4));
}

class LayoutCountingView : public UIView {
public:
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
};

TEST_F(UIViewTest, LayoutRunsOnceWhenNeededAndOnTheRunLoopInAWindow)
{
    auto view = UIView::create<LayoutCountingView>(CGRectMake(0, 0, 10, 10));
    view->layoutIfNeeded();
    view->layoutIfNeeded();
    // A new view starts out needing layout, so the first call lays it out and the second finds
    // nothing to do.
    EXPECT_EQ(view->layouts, 1);

    auto window = UIView::create<UIWindow>(CGRectMake(0, 0, 320, 480));
    window->addSubview(view);
    view->setFrame(CGRectMake(0, 0, 20, 20));
    EXPECT_EQ(view->layouts, 1) << "layout waits for the run loop";
    runUntilIdle();
    EXPECT_EQ(view->layouts, 2);
}

TEST_F(UIViewTest, AnimationsApplyAtOnceAndCompleteAfterDelayAndDuration)
{
    auto view = UIView::create(CGRectMake(0, 0, 10, 10));
    std::vector<bool> completions;
    UIView::animateWithDuration(0.35, 0.1, UIViewAnimationOptionCurveEaseOut,
        [&] { view->setAlpha(0.5); }, [&](bool finished) { completions.push_back(finished); });
    // The changed value is set at once. Only the completion waits for the 0.1 delay plus the 0.35
    // duration, 0.45 in all, so it has not run at 0.44 and has run by 0.45.
    EXPECT_EQ(view->alpha(), 0.5);
    runFor(0.44);
    EXPECT_TRUE(completions.empty());
    runFor(0.01);
    EXPECT_EQ(completions, std::vector { true });
}

TEST_F(UIViewTest, InterruptedAnimationsCompleteUnfinished)
{
    auto view = UIView::create(CGRectMake(0, 0, 10, 10));
    std::vector<std::string> completions;
    auto record = [&](std::string name) { return [&completions, name](bool finished) { completions.push_back(name + (finished ? " finished" : " interrupted")); }; };

    UIView::animateWithDuration(1, [&] { view->setAlpha(0); }, record("first"));
    UIView::animateWithDuration(1, [&] { view->setFrame(CGRectMake(5, 5, 10, 10)); }, record("second"));
    // Starting the second animation on the same view ends the first unfinished, although it
    // changes another property; the completion arrives on the run loop.
    runUntilIdle();
    EXPECT_EQ(completions, std::vector<std::string> { "first interrupted" });

    view->layer()->removeAllAnimations();
    runUntilIdle();
    EXPECT_EQ(completions, (std::vector<std::string> { "first interrupted", "second interrupted" }));
    runFor(2);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(UIViewTest, SizeToFitKeepsTheOriginAndTakesTheLabelsTextSize)
{
    auto label = UIView::create<UILabel>(CGRectMake(5, 6, 0, 0));
    label->setFont(UIFont::systemFontOfSize(10));
    label->setText("ab流量");
    label->sizeToFit();
    // The origin stays at (5, 6); only the size changes, to 30 × 12 for this text at 10 points.
    EXPECT_EQ(label->frame(), CGRectMake(5, 6, 30, 12));
}

TEST_F(UIViewTest, LabelsDrawTheirTextIntoTheRecordingContext)
{
    auto label = UIView::create<UILabel>(CGRectMake(0, 0, 100, 20));
    label->setFont(UIFont::boldSystemFontOfSize(10));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText("OK");
    showInKeyWindow(label);
    runUntilIdle();
    auto texts = drawnOperations<CGContext::DrawText>(*label);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "OK");
    // Text 10 wide and 12 high, centred in a 100 × 20 label, starts at (100 − 10) / 2 = 45 and (20
    // − 12) / 2 = 4.
    EXPECT_EQ(texts[0].rect, CGRectMake(45, 4, 10, 12));
    EXPECT_EQ(texts[0].font, UIFont::boldSystemFontOfSize(10));
}

// Notes its layouts and draws, with the size it was drawn at.
class DisplayCountingView : public UIView {
public:
    void layoutSubviews() override { passes.push_back("layout"); }
    void drawRect(const CGRect& rect) override { passes.push_back(fmt::format("draw {}x{}", rect.size.width, rect.size.height)); }

    std::vector<std::string> passes;
};

TEST_F(UIViewTest, TheDisplayPassDrawsEachChangedViewOnceAfterLayout)
{
    struct Case {
        const char* name;
        std::function<void(UIView&)> change;
        std::vector<std::string> passes;
    };
    const Case cases[] = {
        { "nothing changed", [](UIView&) { }, {} },
        { "marked twice in one turn", [](UIView& view) {
             view.setNeedsDisplay();
             view.setNeedsDisplay();
         }, { "draw 10x10" } },
        { "resized", [](UIView& view) { view.setFrame(CGRectMake(0, 0, 30, 20)); }, { "layout", "draw 30x20" } },
        { "moved only", [](UIView& view) { view.setCenter(CGPointMake(100, 100)); }, {} },
        { "marked while hidden", [](UIView& view) {
             view.setHidden(true);
             view.setNeedsDisplay();
         }, {} },
        { "marked while hidden, then shown", [](UIView& view) {
             view.setHidden(true);
             view.setNeedsDisplay();
             view.setHidden(false);
         }, { "draw 10x10" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = UIView::create<DisplayCountingView>(CGRectMake(0, 0, 10, 10));
        // Each case gets a new view in a key window, so every case starts from the same first
        // pass.
        showInKeyWindow(view);
        EXPECT_TRUE(view->passes.empty()) << "nothing is drawn before the run loop turns";
        runUntilIdle();
        EXPECT_EQ(view->passes, (std::vector<std::string> { "layout", "draw 10x10" })) << "a new view is laid out and drawn";
        view->passes.clear();
        c.change(*view);
        EXPECT_TRUE(view->passes.empty());
        runUntilIdle();
        // Marks made in one turn merge into one draw. A size change lays out before drawing at the
        // new size, and a move keeps the size and draws nothing. A view that is hidden when the
        // pass runs is skipped, but one shown again before then is drawn.
        EXPECT_EQ(view->passes, c.passes);
    }
}

TEST_F(UIViewTest, AViewOutsideAWindowIsNeverDrawn)
{
    auto view = UIView::create<DisplayCountingView>(CGRectMake(0, 0, 10, 10));
    view->setNeedsDisplay();
    runUntilIdle();
    EXPECT_TRUE(view->passes.empty());
    // Outside a window the mark is not served when the run loop turns, so the layer gets no
    // contents.
    EXPECT_FALSE(view->layer()->contents());
}

}
}
