/*
 * Installs the manager as a scroll view's delegate and observer and forwards each scroll message
 * to the delegate it displaced. It also turns drag offsets into pull states. Every scroll runs
 * followDrag, which moves the header or footer between normal and armed. Releasing the drag runs
 * letGo, which starts a load only if the pull is still past the threshold at that moment. While
 * the scroll view's shared pull state is loading, neither arms or starts anything. Key changes
 * keep the displaced delegate current and the footer under the content, and resetScrollViewState
 * undoes the attachment.
 */
#include "shared_utils/ui/SUPullManager.h"

#include "shared_utils/ui/UIScrollView+SUPullRefresh.h"

namespace {

// How far past the top or the end of the content a pull arms.
constexpr CGFloat kPullThreshold = 65;

}

// The manager is first owned by make_shared and only then attached, because attach hands the
// scroll view a shared pointer to the manager itself.
std::shared_ptr<SUPullManager> SUPullManager::create(const std::shared_ptr<UIScrollView>& scrollView)
{
    auto manager = std::make_shared<SUPullManager>();
    manager->attach(scrollView);
    return manager;
}

// Gives the scroll view back the delegate it had before attach whenever the manager goes away.
SUPullManager::~SUPullManager()
{
    resetScrollViewState();
}

void SUPullManager::attach(const std::shared_ptr<UIScrollView>& scrollView)
{
    scrollView_ = scrollView;
    // The current delegate is read before the manager installs itself; in the other order
    // realDelegate_ would be the manager and each forwarded call would come straight back to it.
    realDelegate_ = scrollView->delegate();
    auto self = sharedAs<SUPullManager>();
    scrollView->addObserver(self);
    scrollView->setDelegate(self);
}

void SUPullManager::resetScrollViewState()
{
    auto scrollView = scrollView_.lock();
    if (!scrollView)
        return;
    // Clearing the pointer first makes any later call, such as the destructor's after an explicit
    // reset, return at the check above.
    scrollView_.reset();
    scrollView->removeObserver(this);
    if (auto delegate = realDelegate_.lock())
        scrollView->setDelegate(delegate);
}

void SUPullManager::setLoadMoreView(const std::shared_ptr<SUPullStateView>& view)
{
    loadMoreView_ = view;
    auto scrollView = scrollView_.lock();
    // Content 300 tall in a 500-tall frame hides the footer at once, since there is nothing to
    // pull up past.
    if (view && scrollView && scrollView->contentSize().height < scrollView->frame().size.height)
        view->setHidden(true);
}

std::shared_ptr<SUPullStateView> SUPullManager::stateView(std::int32_t type) const
{
    return type == kSUPullTypeRefresh ? refreshView() : loadMoreView();
}

void SUPullManager::setStateView(std::int32_t type, const std::shared_ptr<SUPullStateView>& view)
{
    if (type == kSUPullTypeRefresh)
        setRefreshView(view);
    else
        setLoadMoreView(view);
}

void SUPullManager::scrollViewDidChangeValueForKey(UIScrollView& scrollView, const std::string& key)
{
    if (key == "delegate") {
        auto delegate = scrollView.delegate().lock();
        // When the new delegate is the manager itself it returns, so realDelegate_ never points
        // back at the manager and the forwarders never call themselves.
        if (delegate.get() == static_cast<UIScrollViewDelegate*>(this))
            return;
        // Any other delegate becomes the one messages are passed to, and the manager takes the
        // delegate slot back.
        realDelegate_ = delegate;
        scrollView.setDelegate(sharedAs<SUPullManager>());
    } else if (key == "contentSize") {
        auto footer = loadMoreView();
        if (!footer)
            return;
        CGRect frame = footer->frame();
        // The footer's top is put at the content's end: with content 1000 tall it sits at y 1000,
        // just below the last row.
        frame.origin.y = scrollView.contentSize().height;
        footer->setFrame(frame);
        // It is shown again only when the content overfills the frame, and a finished footer stays
        // hidden; shorter content leaves its hidden flag as it was.
        if (scrollView.contentSize().height > scrollView.frame().size.height)
            footer->setHidden(footer->state() == kSUPullStateFinished);
    }
}

void SUPullManager::scrollViewDidScroll(UIScrollView& scrollView)
{
    // The displaced delegate, if it still lives, hears each message first; pull tracking runs
    // after it.
    if (auto delegate = realDelegate())
        delegate->scrollViewDidScroll(scrollView);
    followDrag(scrollView);
}

void SUPullManager::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    if (auto delegate = realDelegate())
        delegate->scrollViewWillBeginDragging(scrollView);
}

void SUPullManager::scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate)
{
    if (auto delegate = realDelegate())
        delegate->scrollViewDidEndDragging(scrollView, decelerate);
    letGo(scrollView);
}

void SUPullManager::scrollViewWillBeginDecelerating(UIScrollView& scrollView)
{
    if (auto delegate = realDelegate())
        delegate->scrollViewWillBeginDecelerating(scrollView);
}

void SUPullManager::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    if (auto delegate = realDelegate())
        delegate->scrollViewDidEndDecelerating(scrollView);
}

std::shared_ptr<SUPullStateView> SUPullManager::pullableFooter(const UIScrollView& scrollView) const
{
    auto footer = loadMoreView();
    // Content shorter than the frame, or a footer already loading or finished, yields no footer,
    // so it can neither arm nor start.
    if (!footer || scrollView.contentSize().height < scrollView.frame().size.height)
        return nullptr;
    if (footer->state() == kSUPullStateLoading || footer->state() == kSUPullStateFinished)
        return nullptr;
    return footer;
}

void SUPullManager::followDrag(UIScrollView& scrollView)
{
    // A load already under way freezes both header and footer until the pull state leaves loading.
    if (SUPullRefresh::pullState(scrollView) == kSUPullStateLoading)
        return;
    CGFloat y = scrollView.contentOffset().y;
    if (y < 0) {
        auto header = refreshView();
        if (!header || header->state() == kSUPullStateLoading)
            return;
        // Past 65 points of pull the header arms: offset -70 gives armed and -40 gives normal, so
        // easing back under the threshold disarms it.
        std::int32_t state = y < -kPullThreshold ? kSUPullStateArmed : kSUPullStateNormal;
        header->setState(state);
        SUPullRefresh::setPullState(scrollView, state, kSUPullTypeRefresh);
        return;
    }
    auto footer = pullableFooter(scrollView);
    if (!footer)
        return;
    // The offset at which the content's bottom has risen 65 points above the frame's bottom:
    // content 1000 tall in a 600-tall frame gives 465, so offset 470 arms and 460 does not.
    CGFloat past = scrollView.contentSize().height + kPullThreshold - scrollView.frame().size.height;
    std::int32_t state = y > past ? kSUPullStateArmed : kSUPullStateNormal;
    footer->setState(state);
    SUPullRefresh::setPullState(scrollView, state, kSUPullTypeLoadMore);
}

void SUPullManager::letGo(UIScrollView& scrollView)
{
    // Release judges the offset at that moment, not the armed state: the header starts only if the
    // offset is still below -65, say -66.
    if (SUPullRefresh::pullState(scrollView) == kSUPullStateLoading)
        return;
    CGFloat y = scrollView.contentOffset().y;
    if (y < 0) {
        auto header = refreshView();
        if (!header || header->state() == kSUPullStateLoading || y >= -kPullThreshold)
            return;
        header->setState(kSUPullStateLoading);
        SUPullRefresh::setPullState(scrollView, kSUPullStateLoading, kSUPullTypeRefresh);
        return;
    }
    auto footer = pullableFooter(scrollView);
    CGFloat past = scrollView.contentSize().height + kPullThreshold - scrollView.frame().size.height;
    // The footer starts only strictly beyond past, as in followDrag, so an offset of exactly 465
    // in the example above starts nothing.
    if (!footer || y <= past)
        return;
    footer->setState(kSUPullStateLoading);
    SUPullRefresh::setPullState(scrollView, kSUPullStateLoading, kSUPullTypeLoadMore);
}
