/*
 * Draws a grid of nodes on which a touch traces a pattern, and reports that pattern to a weakly
 * held delegate. setUp builds a content view and one button per node, tagged with its index, and
 * layoutSubviews places the buttons in rows and forgets any pattern in progress. The touch
 * handlers hit-test node frames in content-view coordinates, append each newly reached node to
 * selectedButtons_ and move the loose end. drawRect strokes a line through the selected centres to
 * that end. The error flag set by showError and cleared by reset switches both the selected-node
 * image and the line colour at the next redraw.
 */
#include "account/ZAVGestureLockView.h"

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UITouch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Marks that there is no loose end: drawRect adds the trailing segment only when neither
// coordinate equals −1.
constexpr CGPoint kNoLocation { -1, -1 };
// A node is a fifth of the view's width wide; rows share the height left by three nodes.
constexpr double kNodeWidthShare = 5;
constexpr double kRowsOfNodes = 3;
// Three rows are assumed whatever the node count, and the height left over is split into four
// equal gaps: above, between and below the rows. For a 320 × 300 view, nodes are 64 wide and each
// gap is (300 − 192) / 4 = 27.
constexpr double kRowGaps = 4;

CGPoint centreOf(const CGRect& frame)
{
    return CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame));
}

}

void ZAVGestureLockView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    setUp();
}

void ZAVGestureLockView::initWithCoder(const CGRect& frame)
{
    UIView::initWithCoder(frame);
    setUp();
}

void ZAVGestureLockView::setUp()
{
    setBackgroundColor(UIColor::clearColor());
    contentInsets_ = UIEdgeInsetsZero;
    contentView_ = UIView::create(UIEdgeInsetsInsetRect(bounds(), contentInsets_));
    contentView_->setBackgroundColor(UIColor::clearColor());
    addSubview(contentView_);
    lineColor_ = UIColor::colorWithWhite(0, 0.3);
    errorColor_ = UIColor::redColor();
    lineWidth_ = kDefaultLineWidth;
    // Plain fills at the size nodes have before the first layout: owners set their own images.
    normalGestureNodeImage_ = imageWithColor(UIColor::colorWithRed(0, 1, 0, 1), buttonSize_);
    selectedGestureNodeImage_ = imageWithColor(UIColor::redColor(), buttonSize_);
    errorGestureNodeImage_ = imageWithColor(UIColor::redColor(), buttonSize_);
    // Must come after the image assignments, because new nodes take only the images that already
    // exist; numberOfGestureNodes_ starts at 0, so the nodes are built here.
    setNumberOfGestureNodes(kDefaultNodes);
    gestureNodesPerRow_ = kDefaultNodesPerRow;
}

void ZAVGestureLockView::setNumberOfGestureNodes(uint64_t number)
{
    if (number == numberOfGestureNodes_)
        return;
    numberOfGestureNodes_ = number;
    for (const auto& node : buttons_)
        node->removeFromSuperview();
    std::vector<std::shared_ptr<UIButton>> nodes;
    for (uint64_t index = 0; index < number; ++index) {
        auto node = UIButton::buttonWithType(UIButtonType::Custom);
        // The tag is the node's index: layout takes the row and column from it, and passcodes are
        // built from it.
        node->setTag(static_cast<long>(index));
        // Nodes never take touches themselves; the pad's own touch handlers find them by frame
        // through nodeAt.
        node->setUserInteractionEnabled(false);
        node->setBackgroundColor(UIColor::clearColor());
        node->setFrame(CGRect { CGPointMake(0, 0), buttonSize_ });
        if (normalGestureNodeImage_)
            node->setBackgroundImage(normalGestureNodeImage_, UIControlStateNormal);
        if (selectedGestureNodeImage_)
            node->setBackgroundImage(selectedGestureNodeImage_, UIControlStateSelected);
        contentView_->addSubview(node);
        nodes.push_back(std::move(node));
    }
    buttons_ = std::move(nodes);
    // The old selection refers to the removed buttons, so it is dropped with them.
    selectedButtons_.clear();
}

void ZAVGestureLockView::setNormalGestureNodeImage(std::shared_ptr<UIImage> image)
{
    if (image == normalGestureNodeImage_)
        return;
    normalGestureNodeImage_ = std::move(image);
    for (const auto& node : buttons_)
        node->setBackgroundImage(normalGestureNodeImage_, UIControlStateNormal);
}

void ZAVGestureLockView::setSelectedGestureNodeImage(std::shared_ptr<UIImage> image)
{
    if (image == selectedGestureNodeImage_)
        return;
    selectedGestureNodeImage_ = std::move(image);
    for (const auto& node : buttons_)
        node->setBackgroundImage(selectedGestureNodeImage_, UIControlStateSelected);
}

void ZAVGestureLockView::reset()
{
    isShowError_ = false;
    for (const auto& node : selectedButtons_)
        node->setSelected(false);
    selectedButtons_.clear();
    trackedLocationInContentView_ = kNoLocation;
    setNeedsDisplay();
}

void ZAVGestureLockView::showError()
{
    isShowError_ = true;
    // Only the flag changes here; drawRect then gives each selected node the error image and
    // strokes the line in errorColor_.
    setNeedsDisplay();
}

std::shared_ptr<UIImage> ZAVGestureLockView::imageWithColor(const UIColor& color, CGSize size)
{
    UIGraphicsBeginImageContext(size);
    if (auto context = UIGraphicsGetCurrentContext()) {
        context->setFillColor(color);
        context->fillRect(CGRect { CGPointMake(0, 0), size });
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

void ZAVGestureLockView::layoutSubviews()
{
    UIView::layoutSubviews();
    if (bounds() == CGRectZero)
        return;
    // Sizes come from the view's own bounds, not from the inset content frame. The horizontal gap
    // is half a node: at 320 wide, the columns start at 32, 128 and 224.
    double width = bounds().size.width / kNodeWidthShare;
    buttonSize_ = CGSizeMake(width, width);
    intervalX_ = width * 0.5;
    intervalY_ = (bounds().size.height - kRowsOfNodes * width) / kRowGaps;
    // The pattern in progress is forgotten; its nodes are deselected with it, so that no node
    // stays lit that no pattern holds.
    for (const auto& node : selectedButtons_)
        node->setSelected(false);
    selectedButtons_.clear();
    trackedLocationInContentView_ = kNoLocation;
    contentView_->setFrame(UIEdgeInsetsInsetRect(bounds(), contentInsets_));
    // A per-row value of 0 is treated as 1, so the modulo and division below never divide by zero.
    uint64_t perRow = std::max<uint64_t>(gestureNodesPerRow_, 1);
    for (const auto& node : buttons_) {
        auto index = static_cast<uint64_t>(node->tag());
        double column = static_cast<double>(index % perRow);
        double row = static_cast<double>(index / perRow);
        // Origins are floored to whole points. Node 5 of nine, three per row, sits at column 2,
        // row 1: x = 32 + 2 × 96 = 224 and y = 27 + 91 = 118.
        float x = std::floor(static_cast<float>(intervalX_ + column * (intervalX_ + width)));
        float y = std::floor(static_cast<float>(intervalY_ + row * (intervalY_ + width)));
        node->setFrame(CGRectMake(x, y, width, width));
        node->setBackgroundImage(currentSelectedImage(), UIControlStateSelected);
    }
}

void ZAVGestureLockView::drawRect(const CGRect&)
{
    auto context = UIGraphicsGetCurrentContext();
    if (selectedButtons_.empty() || !context)
        return;
    bool first = true;
    for (const auto& node : selectedButtons_) {
        // Node frames are in content-view coordinates but the path is drawn in this view, so each
        // centre is converted.
        CGPoint centre = contentView_->convertPointToView(centreOf(node->frame()), this);
        if (first)
            context->moveToPoint(centre);
        else
            context->addLineToPoint(centre);
        first = false;
        // Reapplying the image on every redraw is what swaps the selected nodes between the
        // selected and error images.
        node->setBackgroundImage(currentSelectedImage(), UIControlStateSelected);
    }
    if (trackedLocationInContentView_.x != kNoLocation.x && trackedLocationInContentView_.y != kNoLocation.y)
        context->addLineToPoint(contentView_->convertPointToView(trackedLocationInContentView_, this));
    context->setLineWidth(lineWidth_);
    context->setStrokeColor(isShowError_ ? errorColor_ : lineColor_);
    context->strokePath();
}

void ZAVGestureLockView::touchesBegan(const UITouch& touch)
{
    // Each new touch first clears the previous pattern and the error state, so the pattern left
    // after touchesEnded lasts until here.
    reset();
    CGPoint point = touch.locationInView(contentView_.get());
    auto node = nodeAt(point);
    // A touch that starts between nodes leaves the pattern empty and the loose end unset;
    // touchesMoved can still start the pattern when it reaches a node.
    if (!node)
        return;
    select(node);
    trackedLocationInContentView_ = point;
    if (auto delegate = delegate_.lock())
        delegate->gestureLockViewDidBeginWithPasscode(*this, std::to_string(node->tag()));
}

void ZAVGestureLockView::touchesMoved(const UITouch& touch)
{
    CGPoint point = touch.locationInView(contentView_.get());
    if (!CGRectContainsPoint(contentView_->bounds(), point))
        return;
    auto node = nodeAt(point);
    // Each node joins the pattern at most once; passing over a node already reached only moves the
    // loose end.
    if (node && std::find(selectedButtons_.begin(), selectedButtons_.end(), node) == selectedButtons_.end()) {
        select(node);
        auto delegate = delegate_.lock();
        // Fires only when the pattern began by moving onto its first node rather than by touching
        // it.
        if (selectedButtons_.size() == 1 && delegate)
            delegate->gestureLockViewDidBeginWithPasscode(*this, std::to_string(node->tag()));
    }
    trackedLocationInContentView_ = point;
    setNeedsDisplay();
}

void ZAVGestureLockView::touchesEnded(const UITouch&)
{
    auto delegate = delegate_.lock();
    // The pattern stays selected on screen, so the owner can still call showError on it.
    if (!selectedButtons_.empty() && delegate)
        delegate->gestureLockViewDidEndWithPasscode(*this, passcode(""));
}

void ZAVGestureLockView::touchesCancelled(const UITouch&)
{
    auto delegate = delegate_.lock();
    if (!selectedButtons_.empty() && delegate)
        delegate->gestureLockViewDidCanceledWithPasscode(*this, passcode(","));
    reset();
}

UIView::ScreenText ZAVGestureLockView::screenText() const
{
    std::string line = "pattern pad";
    for (const auto& node : buttons_) {
        CGPoint centre = contentView_->convertPointToView(centreOf(node->frame()), this);
        line += fmt::format(" [{} {},{}]", node->tag(), std::lround(centre.x), std::lround(centre.y));
    }
    if (!selectedButtons_.empty())
        line += " drawn " + passcode("");
    if (isShowError_)
        line += " error";
    return { line, false };
}

std::shared_ptr<UIButton> ZAVGestureLockView::nodeAt(CGPoint point) const
{
    for (const auto& node : buttons_) {
        // The point must be in content-view coordinates; the first node in index order that
        // contains it wins.
        if (CGRectContainsPoint(node->frame(), point))
            return node;
    }
    return nullptr;
}

void ZAVGestureLockView::select(const std::shared_ptr<UIButton>& node)
{
    node->setSelected(true);
    selectedButtons_.push_back(node);
}

std::string ZAVGestureLockView::passcode(const char* separator) const
{
    std::string text;
    for (const auto& node : selectedButtons_) {
        if (!text.empty())
            text += separator;
        text += std::to_string(node->tag());
    }
    return text;
}

const std::shared_ptr<UIImage>& ZAVGestureLockView::currentSelectedImage() const
{
    return isShowError_ ? errorGestureNodeImage_ : selectedGestureNodeImage_;
}
