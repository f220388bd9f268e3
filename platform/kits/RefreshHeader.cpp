/*
 * Attaches a header that watches its scroll view's key changes. While the user drags, the label
 * shows whether the pull has passed the threshold; letting go past it begins refreshing.
 * Refreshing widens the top inset so the header stays visible until endRefreshing narrows it
 * again.
 */
#include "platform/kits/RefreshHeader.h"

namespace kovaline {

std::shared_ptr<RefreshHeader> RefreshHeader::attachTo(const std::shared_ptr<UIScrollView>& scrollView, std::function<void()> action)
{
    // Placed at y = -kHeight, just above the content's origin, with the width the scroll view has
    // at attach time.
    auto header = UIView::create<RefreshHeader>(CGRectMake(0, -kHeight, scrollView->bounds().size.width, kHeight));
    header->setAccessibilityIdentifier("refreshHeader");
    header->scrollView_ = scrollView;
    header->action_ = std::move(action);
    header->label_ = UIView::create<UILabel>(header->bounds());
    header->label_->setText(kPullText);
    header->label_->setTextAlignment(NSTextAlignment::Center);
    header->addSubview(header->label_);
    scrollView->addSubview(header);
    scrollView->addObserver(header);
    return header;
}

void RefreshHeader::scrollViewDidChangeValueForKey(UIScrollView& scrollView, const std::string& key)
{
    if (refreshing_)
        return;
    // The threshold includes the existing top inset: with an inset of 64, the pull must reach an
    // offset y of -114 or beyond.
    bool pulledFar = scrollView.contentOffset().y <= -(scrollView.contentInset().top + kHeight);
    if (key == "contentOffset" && scrollView.isDragging())
        label_->setText(pulledFar ? kReleaseText : kPullText);
    else if (key == "dragging" && !scrollView.isDragging() && pulledFar)
        beginRefreshing();
}

void RefreshHeader::beginRefreshing()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    label_->setText(kRefreshingText);
    if (auto scrollView = scrollView_.lock()) {
        auto inset = scrollView->contentInset();
        inset.top += kHeight;
        scrollView->setContentInset(inset);
    }
    if (action_)
        action_();
}

void RefreshHeader::endRefreshing()
{
    if (!refreshing_)
        return;
    refreshing_ = false;
    label_->setText(kPullText);
    auto scrollView = scrollView_.lock();
    if (!scrollView)
        return;
    auto inset = scrollView->contentInset();
    inset.top -= kHeight;
    scrollView->setContentInset(inset);
    // If the content is still pulled past the restored inset, the offset snaps back to -inset.top
    // so the gap the header leaves closes.
    if (scrollView->contentOffset().y < -inset.top)
        scrollView->setContentOffset(CGPointMake(scrollView->contentOffset().x, -inset.top));
}

}
