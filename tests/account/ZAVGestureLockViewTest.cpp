/*
 * Tests the nine-node pad on its own. A PatternRecorder delegate records each begin, end and
 * cancel report as a string, and the fixture places a 320 × 300 pad at y 150 in a key window.
 * Drags go through Screen by the pad's accessibility identifier. The checks then read the
 * recorder's reports, the selected buttons and the stroke operations of the pad's last display.
 * The cases cover layout, hit-testing along a drag, the line following the finger, cancellation,
 * the error state and reset, relayout, and rebuilding the nodes when their count changes.
 */
#include "account/ZAVGestureLockView.h"

#include "platform/automation/Screen.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovaline {
namespace {

// Notes what the pad reports.
class PatternRecorder : public ZAVGestureLockViewDelegate {
public:
    void gestureLockViewDidBeginWithPasscode(ZAVGestureLockView&, const std::string& passcode) override
    {
        // At begin the passcode holds only the first node reached.
        reports.push_back("begin " + passcode);
    }
    void gestureLockViewDidEndWithPasscode(ZAVGestureLockView&, const std::string& passcode) override
    {
        reports.push_back("end " + passcode);
    }
    void gestureLockViewDidCanceledWithPasscode(ZAVGestureLockView&, const std::string& passcode) override
    {
        // A cancel's passcode separates the nodes with commas ("3,4,5"), unlike an end's ("345").
        reports.push_back("cancel " + passcode);
    }

    std::vector<std::string> reports;
};

// A 320 × 300 pad in a key window: nodes of 64 points whose centres lie on the columns 64, 160,
// 256 and the rows 59, 150, 241 of the pad.
class ZAVGestureLockViewTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The frame places the pad at y 150 in the window, while every test point is given in the
        // pad's own coordinates.
        pad_ = UIView::create<ZAVGestureLockView>(CGRectMake(0, 150, 320, 300));
        pad_->setAccessibilityIdentifier("pad");
        pad_->setDelegate(recorder_);
        // Holding the returned window in window_ keeps it alive for the whole test.
        window_ = showInKeyWindow(pad_);
        runUntilIdle();
    }

    // The centre of node i, in the pad's coordinates.
    static CGPoint node(int index) { return CGPointMake(64 + 96 * (index % 3), 59 + 91 * (index / 3)); }
    static std::vector<CGPoint> through(std::initializer_list<int> nodes)
    {
        std::vector<CGPoint> points;
        for (int index : nodes)
            points.push_back(node(index));
        return points;
    }

    // The points of the line the pad drew at its last display.
    std::vector<CGPoint> drawnLine() const
    {
        // Only the last stroke counts, and an empty vector means the pad drew no line.
        auto strokes = drawnOperations<CGContext::StrokePath>(*pad_);
        std::vector<CGPoint> points;
        if (strokes.empty())
            return points;
        // MoveTo and LineTo points are kept in path order, and every other element type is
        // skipped.
        for (const auto& element : strokes.back().path.elements()) {
            if (auto* move = std::get_if<CGPath::MoveTo>(&element))
                points.push_back(move->point);
            if (auto* line = std::get_if<CGPath::LineTo>(&element))
                points.push_back(line->point);
        }
        return points;
    }

    // The tags come in the order of the buttons, not the order drawn: a drawing ending "01254"
    // gives 0, 1, 2, 4, 5.
    std::vector<long> selectedTags() const
    {
        std::vector<long> tags;
        for (const auto& button : pad_->buttons()) {
            if (button->isSelected())
                tags.push_back(button->tag());
        }
        return tags;
    }

    std::shared_ptr<PatternRecorder> recorder_ = std::make_shared<PatternRecorder>();
    std::shared_ptr<ZAVGestureLockView> pad_;
    std::shared_ptr<UIWindow> window_;
    Screen screen_;
};

TEST_F(ZAVGestureLockViewTest, LaysTheNodesOutInThreeCentredColumnsAndRows)
{
    ASSERT_EQ(pad_->buttons().size(), 9u);
    EXPECT_EQ(pad_->buttonSize(), CGSizeMake(64, 64));
    // Each frame is its node's centre less half of 64. Node 4's centre (160, 150) gives the origin
    // (128, 118).
    EXPECT_EQ(pad_->buttons()[0]->frame(), CGRectMake(32, 27, 64, 64));
    EXPECT_EQ(pad_->buttons()[4]->frame(), CGRectMake(128, 118, 64, 64));
    EXPECT_EQ(pad_->buttons()[8]->frame(), CGRectMake(224, 209, 64, 64));
    // The nodes take no touches themselves, so the pad sees the whole drag.
    EXPECT_FALSE(pad_->buttons()[0]->isUserInteractionEnabled());
}

TEST_F(ZAVGestureLockViewTest, AFingerDrawingOverThePadReportsTheNodesItReached)
{
    struct Case {
        const char* name;
        std::vector<CGPoint> points;
        std::vector<std::string> reports;
        std::vector<long> selected;
    };
    const Case cases[] = {
        { "three nodes", through({ 0, 1, 2 }), { "begin 0", "end 012" }, { 0, 1, 2 } },
        { "four nodes", through({ 0, 1, 2, 4 }), { "begin 0", "end 0124" }, { 0, 1, 2, 4 } },
        { "back over nodes already drawn", through({ 0, 1, 2, 5, 4, 1, 0 }), { "begin 0", "end 01254" }, { 0, 1, 2, 4, 5 } },
        { "the line crosses node 1 between hits", through({ 0, 2 }), { "begin 0", "end 02" }, { 0, 2 } },
        { "a start between nodes", { CGPointMake(112, 59), node(4), node(8) }, { "begin 4", "end 48" }, { 4, 8 } },
        { "a drag that leaves the pad", { node(6), node(7), CGPointMake(200, 280), CGPointMake(200, 400), node(8) },
            { "begin 6", "end 678" }, { 6, 7, 8 } },
        { "no node touched", { CGPointMake(10, 10), CGPointMake(112, 100), CGPointMake(300, 290) }, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the recorder is cleared, because each new touch clears the pad's previous pattern.
        recorder_->reports.clear();
        ASSERT_TRUE(screen_.drag("pad", c.points));
        EXPECT_EQ(recorder_->reports, c.reports);
        EXPECT_EQ(selectedTags(), c.selected);
    }
}

TEST_F(ZAVGestureLockViewTest, TheLineJoinsTheNodesAndFollowsTheFingerUntilItLeavesThePad)
{
    auto finger = screen_.press("pad", node(0));
    ASSERT_TRUE(finger);
    finger->moveTo(node(1));
    finger->moveTo(CGPointMake(200, 100));
    runUntilIdle();
    std::vector<CGPoint> drawn { node(0), node(1), CGPointMake(200, 100) };
    EXPECT_EQ(drawnLine(), drawn);

    // Outside the pad the loose end stays at the last point inside.
    finger->moveTo(CGPointMake(200, 320));
    runUntilIdle();
    EXPECT_EQ(drawnLine(), drawn);
    // The finger is at y 320, below the pad's height, so the tracked point stays at the last point
    // inside, (200, 100).
    EXPECT_EQ(pad_->trackedLocationInContentView(), CGPointMake(200, 100));

    // Lifted, the pattern stays on screen.
    finger->lift();
    runUntilIdle();
    EXPECT_EQ(drawnLine(), drawn);
    auto stroke = drawnOperations<CGContext::StrokePath>(*pad_).back();
    // Without an error the line is black at 0.3 alpha, at the default width.
    EXPECT_EQ(stroke.color, UIColor::colorWithWhite(0, 0.3));
    EXPECT_EQ(stroke.lineWidth, ZAVGestureLockView::kDefaultLineWidth);
}

TEST_F(ZAVGestureLockViewTest, AFingerLetGoWithoutLiftingReportsACancelAndClearsThePad)
{
    {
        // The finger leaves scope at the closing brace without lift, which the pad receives as a
        // cancelled touch.
        auto finger = screen_.press("pad", node(3));
        ASSERT_TRUE(finger);
        finger->moveTo(node(4));
        finger->moveTo(node(5));
    }
    EXPECT_EQ(recorder_->reports, (std::vector<std::string> { "begin 3", "cancel 3,4,5" }));
    EXPECT_TRUE(pad_->selectedButtons().empty());
    EXPECT_TRUE(selectedTags().empty());
    runUntilIdle();
    EXPECT_TRUE(drawnOperations<CGContext::StrokePath>(*pad_).empty());
}

TEST_F(ZAVGestureLockViewTest, TheErrorStateShowsUntilResetAndTheNextTouchClearsThePattern)
{
    // Two separate images let identity comparisons tell which one a node shows.
    auto selected = UIImage::imageWithDrawing(CGSizeMake(64, 64), 1, {});
    auto error = UIImage::imageWithDrawing(CGSizeMake(64, 64), 1, {});
    pad_->setSelectedGestureNodeImage(selected);
    pad_->setErrorGestureNodeImage(error);
    ASSERT_TRUE(screen_.drag("pad", through({ 0, 3, 6, 7 })));
    // showError keeps the selection but draws the line red and gives the selected nodes the error
    // image.
    pad_->showError();
    runUntilIdle();
    EXPECT_EQ(drawnOperations<CGContext::StrokePath>(*pad_).back().color, UIColor::redColor());
    EXPECT_EQ(pad_->buttons()[3]->backgroundImageForState(UIControlStateSelected), error);
    EXPECT_EQ(selectedTags(), (std::vector<long> { 0, 3, 6, 7 }));

    // reset clears both the selection and the line.
    pad_->reset();
    runUntilIdle();
    EXPECT_TRUE(selectedTags().empty());
    EXPECT_TRUE(drawnOperations<CGContext::StrokePath>(*pad_).empty());

    ASSERT_TRUE(screen_.drag("pad", through({ 2, 5 })));
    ASSERT_TRUE(screen_.drag("pad", through({ 8, 7 })));
    runUntilIdle();
    // The second drag's touch cleared the first one's nodes. With the error state gone, node 8
    // shows the selected image again and the line is back to its usual colour.
    EXPECT_EQ(selectedTags(), (std::vector<long> { 7, 8 }));
    EXPECT_EQ(pad_->buttons()[8]->backgroundImageForState(UIControlStateSelected), selected);
    EXPECT_EQ(drawnOperations<CGContext::StrokePath>(*pad_).back().color, UIColor::colorWithWhite(0, 0.3));
}

TEST_F(ZAVGestureLockViewTest, ALayoutPassForgetsThePatternAndDeselectsItsNodes)
{
    ASSERT_TRUE(screen_.drag("pad", through({ 0, 1, 2, 4 })));
    // A new frame starts a layout pass, which drops the pattern and sets the tracked point to (-1,
    // -1).
    pad_->setFrame(CGRectMake(0, 100, 320, 360));
    runUntilIdle();
    EXPECT_TRUE(pad_->selectedButtons().empty());
    EXPECT_TRUE(selectedTags().empty());
    EXPECT_EQ(pad_->trackedLocationInContentView(), CGPointMake(-1, -1));
}

TEST_F(ZAVGestureLockViewTest, SettingTheNumberOfNodesRebuildsThemOnlyWhenItChanges)
{
    auto first = pad_->buttons()[0];
    // The same count keeps the existing buttons, so the first button is the very same object.
    pad_->setNumberOfGestureNodes(9);
    EXPECT_EQ(pad_->buttons()[0], first);
    // A different count removes the old buttons from the view and builds new ones, leaving exactly
    // 4 subviews in the content view.
    pad_->setNumberOfGestureNodes(4);
    ASSERT_EQ(pad_->buttons().size(), 4u);
    EXPECT_NE(pad_->buttons()[0], first);
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(pad_->contentView()->subviews().size(), 4u);
}

}
}
