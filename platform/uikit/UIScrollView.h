#pragma once

#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <string>
#include <vector>

class UIScrollView;
class UITouch;

// Hears a scroll view's scrolling; every call is optional.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView&) { }
    virtual void scrollViewWillBeginDragging(UIScrollView&) { }
    virtual void scrollViewDidEndDragging(UIScrollView&, bool) { }
    virtual void scrollViewWillBeginDecelerating(UIScrollView&) { }
    virtual void scrollViewDidEndDecelerating(UIScrollView&) { }
};

// Hears when the scroll view's "delegate", "contentSize" or "contentOffset" is set, after the
// change, and "dragging" when the user lets go of the content, before it settles.
class UIScrollViewObserver {
public:
    virtual ~UIScrollViewObserver() = default;
    virtual void scrollViewDidChangeValueForKey(UIScrollView& scrollView, const std::string& key) = 0;
};

// A view whose content is larger than itself; the content offset is its bounds' origin.
class UIScrollView : public UIView {
public:
    // Clips its content to its bounds.
    UIScrollView();

    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    void setContentOffset(CGPoint offset, bool animated);
    const UIEdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets& inset) { contentInset_ = inset; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
    bool isDirectionalLockEnabled() const { return directionalLockEnabled_; }
    void setDirectionalLockEnabled(bool enabled) { directionalLockEnabled_ = enabled; }
    bool isDragging() const { return dragging_; }

    std::weak_ptr<UIScrollViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate);

    // Observers are held weakly and told in the order they were added.
    void addObserver(const std::shared_ptr<UIScrollViewObserver>& observer);
    void removeObserver(const UIScrollViewObserver* observer);

    // A swipe of the user: the finger drags the content to the offset, even past its edges, and
    // lifts; the view then decelerates and settles (snapped to a page when paging, within the
    // content): drag, scroll, end of drag, start of deceleration, settling scroll, end of
    // deceleration. Nothing when scrolling is off.
    void dragToContentOffset(CGPoint offset);

    // A finger moving over the view drags its content along (vertically, or horizontally when
    // only its width exceeds the view): the first move begins the drag, the lift ends it and the
    // content settles within its insets as after `dragToContentOffset`. A touch that does not
    // move passes on as a tap.
    void touchesMoved(const UITouch& touch) override;
    void touchesEnded(const UITouch& touch) override;
    void touchesCancelled(const UITouch& touch) override;

    // A paging view reads as the page in view of its pages: "scroll page 2 of 3".
    ScreenText screenText() const override;

protected:
    // The content came to rest after the user let go of it.
    virtual void didSettle() { }

private:
    void endDragging();
    CGPoint settledOffset(CGPoint offset) const;
    void notifyObservers(const std::string& key);

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool showsHorizontalScrollIndicator_ = true;
    bool showsVerticalScrollIndicator_ = true;
    bool alwaysBounceVertical_ = false;
    bool directionalLockEnabled_ = false;
    bool dragging_ = false;
    std::weak_ptr<UIScrollViewDelegate> delegate_;
    std::vector<std::weak_ptr<UIScrollViewObserver>> observers_;
};
