#pragma once

#include "platform/uikit/CALayer.h"
#include "platform/uikit/CGAffineTransform.h"
#include "platform/uikit/CGContext.h"
#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIResponder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIViewController;
class UIWindow;

enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1u << 0,
    UIViewAutoresizingFlexibleWidth = 1u << 1,
    UIViewAutoresizingFlexibleRightMargin = 1u << 2,
    UIViewAutoresizingFlexibleTopMargin = 1u << 3,
    UIViewAutoresizingFlexibleHeight = 1u << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1u << 5,
};

enum class UIViewContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

enum UIViewAnimationOptions : unsigned {
    UIViewAnimationOptionNone = 0,
    UIViewAnimationOptionBeginFromCurrentState = 1u << 2,
    UIViewAnimationOptionCurveEaseInOut = 0u << 16,
    UIViewAnimationOptionCurveEaseIn = 1u << 16,
    UIViewAnimationOptionCurveEaseOut = 2u << 16,
    UIViewAnimationOptionCurveLinear = 3u << 16,
    UIViewAnimationOptionTransitionCurlDown = 4u << 20,
};

// A rectangle on screen holding the state a real platform would draw: geometry, ordered
// subviews, visibility, colours and layer styling. Views are shared objects made with `create`:
//
//   auto box = UIView::create(CGRectMake(0, 0, 100, 50));
//   box->addSubview(UIView::create<UILabel>(CGRectMake(10, 10, 80, 20)));
class UIView : public UIResponder {
public:
    // A new view of class T set up with initWithFrame.
    template <class T = UIView>
    static std::shared_ptr<T> create(const CGRect& frame = CGRectZero)
    {
        auto view = std::make_shared<T>();
        view->initWithFrame(frame);
        return view;
    }
    // A new view of class T as a nib makes it (initWithCoder); the nib wakes it afterwards.
    template <class T = UIView>
    static std::shared_ptr<T> decode(const CGRect& frame = CGRectZero)
    {
        auto view = std::make_shared<T>();
        view->initWithCoder(frame);
        return view;
    }

    virtual void initWithFrame(const CGRect& frame);
    virtual void initWithCoder(const CGRect& frame);
    virtual void awakeFromNib() { }

    // Animations: the final state applies at once; the completion runs on the run loop after
    // delay + duration, with finished false when a later animation of the same view, the
    // view's removal or removeAllAnimations interrupted it.
    static void animateWithDuration(double duration, double delay, unsigned options,
        const std::function<void()>& animations, std::function<void(bool finished)> completion);
    static void animateWithDuration(double duration, const std::function<void()>& animations,
        std::function<void(bool finished)> completion = nullptr);

    // Geometry.
    CGRect frame() const;
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const { return bounds_; }
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const { return center_; }
    void setCenter(CGPoint center);
    const CGAffineTransform& transform() const { return transform_; }
    void setTransform(const CGAffineTransform& transform);
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(const CGRect& rect, const UIView* view) const;

    // Hierarchy.
    std::shared_ptr<UIView> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubviewAtIndex(const std::shared_ptr<UIView>& view, size_t index);
    void insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void bringSubviewToFront(const std::shared_ptr<UIView>& view);
    void sendSubviewToBack(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;
    std::shared_ptr<UIWindow> window() const;
    // The view itself or the first descendant (depth first) with the tag; nullptr when none.
    std::shared_ptr<UIView> viewWithTag(long tag);
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    // Appearance.
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha);
    std::optional<UIColor> backgroundColor() const { return layer_->backgroundColor(); }
    virtual void setBackgroundColor(std::optional<UIColor> color);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }
    const std::shared_ptr<CALayer>& layer() const { return layer_; }
    // Hidden itself or through an ancestor, or fully transparent.
    bool isVisibleOnScreen() const;

    // Touches.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    virtual std::shared_ptr<UIView> hitTest(CGPoint point);
    virtual bool pointInside(CGPoint point) const;

    // Layout and display: a change marks the view, and the window's next update pass (a later turn
    // of the run loop) lays out the marked views, then draws the marked visible ones, each once,
    // into its layer's contents.
    virtual void layoutSubviews() { }
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();

    // Drawing.
    virtual void drawRect(const CGRect& rect);
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    // Draws the view and its visible subviews into the current graphics context.
    bool drawViewHierarchyInRect(const CGRect& rect, bool afterScreenUpdates);

    // Editing: resigns the first responder when it is this view or inside it.
    bool endEditing(bool force);

    // Accessibility: outlets get their outlet name as identifier; the label is what the view
    // reads out (a label's text, a button's title).
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(const std::string& identifier) { accessibilityIdentifier_ = identifier; }
    virtual std::optional<std::string> accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::optional<std::string> label) { accessibilityLabel_ = std::move(label); }

    // How the view reads in the screen text that people and tests drive the application by: a
    // short line of what it is and shows (without its identifier, which the reader adds; empty
    // when it shows nothing of its own) and whether its subviews are read too, under that line.
    // A view that shows something of its own describes itself by overriding this.
    struct ScreenText {
        std::string line;
        bool readsSubviews = true;
    };
    virtual ScreenText screenText() const;

    // The controller whose root view this is, as the responder chain sees it.
    std::shared_ptr<UIViewController> viewController() const { return viewController_.lock(); }
    void setViewController(const std::weak_ptr<UIViewController>& controller) { viewController_ = controller; }
    std::shared_ptr<UIResponder> nextResponder() const override;

protected:
    virtual void willMoveToSuperview(const std::shared_ptr<UIView>&) { }
    virtual void didMoveToSuperview() { }
    virtual void didAddSubview(const std::shared_ptr<UIView>&) { }
    virtual void willRemoveSubview(const std::shared_ptr<UIView>&) { }

    std::shared_ptr<UIView> sharedView() { return sharedAs<UIView>(); }

private:
    void attachSubview(const std::shared_ptr<UIView>& view, size_t index);
    void resizeWithOldSuperviewSize(CGSize oldSize);
    void boundsSizeChanged(CGSize oldSize);
    void drawHierarchy(CGContext& context);
    // Posts the update pass of the window this view is in, once until it runs.
    void scheduleUpdatePass();
    void displayMarkedViews();
    CGPoint convertPointToRoot(CGPoint point) const;

    CGPoint center_;
    CGRect bounds_;
    CGAffineTransform transform_;
    unsigned autoresizingMask_ = UIViewAutoresizingNone;
    bool autoresizesSubviews_ = true;
    std::weak_ptr<UIView> superview_;
    std::vector<std::shared_ptr<UIView>> subviews_;
    long tag_ = 0;
    bool hidden_ = false;
    CGFloat alpha_ = 1;
    bool opaque_ = true;
    UIViewContentMode contentMode_ = UIViewContentMode::ScaleToFill;
    std::shared_ptr<CALayer> layer_ = std::make_shared<CALayer>();
    bool userInteractionEnabled_ = true;
    bool needsLayout_ = true;
    bool updatePassScheduled_ = false;
    bool needsDisplay_ = true;
    std::string accessibilityIdentifier_;
    std::optional<std::string> accessibilityLabel_;
    std::weak_ptr<UIViewController> viewController_;
};
