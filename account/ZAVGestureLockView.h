#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZAVGestureLockView;

// Hears the patterns drawn on a pattern view; every operation is optional. Patterns are the
// indices of the nodes in the order they were reached.
class ZAVGestureLockViewDelegate {
public:
    virtual ~ZAVGestureLockViewDelegate() = default;

    // The first node reached, as a decimal text.
    virtual void gestureLockViewDidBeginWithPasscode(ZAVGestureLockView&, const std::string&) { }
    // The indices joined without separator: nodes 0, 1, 2, 4 give "0124".
    virtual void gestureLockViewDidEndWithPasscode(ZAVGestureLockView&, const std::string&) { }
    // The indices joined with ",": nodes 0, 1, 2 give "0,1,2".
    virtual void gestureLockViewDidCanceledWithPasscode(ZAVGestureLockView&, const std::string&) { }
};

// The grid of nodes (3 × 3 by default) on which a finger draws a gesture pattern: nodes light up
// as the finger reaches them, joined by a line that also follows the finger. The view only
// reports the pattern; its owner decides what it means, when to show the error state and when to
// clear it. The pattern stays on screen after the finger lifts until `reset` or the next touch.
//
//     auto pad = UIView::create<ZAVGestureLockView>(CGRectMake(0, 150, 320, 300));
//     pad->setDelegate(screen);                    // gestureLockViewDidEndWithPasscode(pad, "0124")
//     pad->showError();                            // wrong pattern: error images and colour
//     pad->reset();
class ZAVGestureLockView : public UIView {
public:
    static constexpr uint64_t kDefaultNodes = 9;
    static constexpr uint64_t kDefaultNodesPerRow = 3;
    static constexpr double kDefaultLineWidth = 16;

    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;

    std::weak_ptr<ZAVGestureLockViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ZAVGestureLockViewDelegate> delegate) { delegate_ = std::move(delegate); }

    uint64_t numberOfGestureNodes() const { return numberOfGestureNodes_; }
    // Rebuilds the nodes unless the number is unchanged.
    void setNumberOfGestureNodes(uint64_t number);
    uint64_t gestureNodesPerRow() const { return gestureNodesPerRow_; }
    // Used at the next layout.
    void setGestureNodesPerRow(uint64_t perRow) { gestureNodesPerRow_ = perRow; }

    const std::shared_ptr<UIImage>& normalGestureNodeImage() const { return normalGestureNodeImage_; }
    void setNormalGestureNodeImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& selectedGestureNodeImage() const { return selectedGestureNodeImage_; }
    void setSelectedGestureNodeImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& errorGestureNodeImage() const { return errorGestureNodeImage_; }
    void setErrorGestureNodeImage(std::shared_ptr<UIImage> image) { errorGestureNodeImage_ = std::move(image); }
    const UIColor& lineColor() const { return lineColor_; }
    void setLineColor(const UIColor& color) { lineColor_ = color; }
    const UIColor& errorColor() const { return errorColor_; }
    void setErrorColor(const UIColor& color) { errorColor_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    const UIEdgeInsets& contentInsets() const { return contentInsets_; }
    void setContentInsets(const UIEdgeInsets& insets) { contentInsets_ = insets; }

    // Holds the nodes; touch positions are taken in its coordinates.
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    CGSize buttonSize() const { return buttonSize_; }
    // The nodes, in index order; a node is selected while its button is.
    const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }
    // The nodes of the current pattern, in the order they were reached.
    const std::vector<std::shared_ptr<UIButton>>& selectedButtons() const { return selectedButtons_; }
    // The loose end of the line; (−1, −1) when there is none.
    CGPoint trackedLocationInContentView() const { return trackedLocationInContentView_; }
    bool isShowError() const { return isShowError_; }

    // Clears the pattern and the error state.
    void reset();
    // Shows the current pattern in the error state until `reset`.
    void showError();
    void reDraw() { setNeedsDisplay(); }
    static std::shared_ptr<UIImage> imageWithColor(const UIColor& color, CGSize size);

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;
    void touchesBegan(const UITouch& touch) override;
    void touchesMoved(const UITouch& touch) override;
    void touchesEnded(const UITouch& touch) override;
    void touchesCancelled(const UITouch& touch) override;
    // "pattern pad", the centre of every node with its index, the pattern drawn and the error state.
    ScreenText screenText() const override;

private:
    void setUp();
    std::shared_ptr<UIButton> nodeAt(CGPoint point) const;
    void select(const std::shared_ptr<UIButton>& node);
    std::string passcode(const char* separator) const;
    const std::shared_ptr<UIImage>& currentSelectedImage() const;

    std::weak_ptr<ZAVGestureLockViewDelegate> delegate_;
    uint64_t numberOfGestureNodes_ = 0;
    uint64_t gestureNodesPerRow_ = kDefaultNodesPerRow;
    std::shared_ptr<UIImage> normalGestureNodeImage_;
    std::shared_ptr<UIImage> selectedGestureNodeImage_;
    std::shared_ptr<UIImage> errorGestureNodeImage_;
    UIColor lineColor_ = UIColor::colorWithWhite(0, 0.3);
    UIColor errorColor_ = UIColor::redColor();
    double lineWidth_ = kDefaultLineWidth;
    UIEdgeInsets contentInsets_;
    std::shared_ptr<UIView> contentView_;
    CGSize buttonSize_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::vector<std::shared_ptr<UIButton>> selectedButtons_;
    CGPoint trackedLocationInContentView_ { -1, -1 };
    double intervalX_ = 0;
    double intervalY_ = 0;
    bool isShowError_ = false;
};
