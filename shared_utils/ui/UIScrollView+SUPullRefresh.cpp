/*
 * Adds pull-to-refresh and pull-to-load-more to any scroll view, keeping all state in objects
 * associated with the scroll view. A pull manager is made when the first state view is switched on
 * and dropped once both state views are off. Changing the pull state asks the delegate first, then
 * records the state and the loading type, animates the content inset, and finally tells the
 * delegate. The pull delegate is preferred as receiver; otherwise the scroll view's own delegate
 * is used, seen through the manager when the manager stands in as that delegate.
 */
#include "shared_utils/ui/UIScrollView+SUPullRefresh.h"

#include "platform/foundation/NSDate.h"

namespace SUPullRefresh {
namespace {

// Only the addresses of these four objects serve as association keys, so each one must stay a
// distinct object.
const char kPullManagerKey = 0;
const char kPullStateKey = 0;
const char kLoadingTypeKey = 0;
const char kPullDelegateKey = 0;

// The header is made much taller than the loading inset, so it sits above the content with room to
// spare.
constexpr CGFloat kHeaderHeight = 300;
constexpr CGFloat kFooterHeight = 65;
constexpr CGFloat kLoadingInset = 65;
constexpr double kInsetAnimationDuration = 0.25;

std::int32_t storedInteger(const UIScrollView& scrollView, const char* key)
{
    auto value = scrollView.associated<std::int32_t>(key);
    // A missing value reads as 0, so the pull state and loading type both start at 0.
    return value ? *value : 0;
}

std::shared_ptr<UIScrollView> shared(UIScrollView& scrollView)
{
    // The scroll view must already be owned by a shared pointer for this to give a reference.
    return scrollView.sharedAs<UIScrollView>();
}

std::shared_ptr<SUPullManager> managerMadeIfMissing(UIScrollView& scrollView)
{
    auto manager = pullManager(scrollView);
    if (!manager) {
        manager = SUPullManager::create(shared(scrollView));
        setPullManager(scrollView, manager);
    }
    return manager;
}

void dropManagerWhenUnused(UIScrollView& scrollView, SUPullManager& manager)
{
    // The manager is kept while either state view remains.
    if (manager.refreshView() || manager.loadMoreView())
        return;
    manager.resetScrollViewState();
    // The state is reset before the association is cleared, while the manager can still reach the
    // scroll view.
    scrollView.setAssociatedObject(&kPullManagerKey, nullptr);
}

// Who hears the pull states: the pull delegate, else the delegate the scroll view's messages go to.
std::shared_ptr<SUPullRefreshDelegate> noticeReceiver(const UIScrollView& scrollView)
{
    if (auto delegate = pullDelegate(scrollView))
        return delegate;
    auto delegate = scrollView.delegate().lock();
    // When the manager stands in as the scroll view's delegate, the delegate behind it is the one
    // asked.
    if (auto manager = std::dynamic_pointer_cast<SUPullManager>(delegate))
        delegate = manager->realDelegate();
    return std::dynamic_pointer_cast<SUPullRefreshDelegate>(delegate);
}

UIEdgeInsets insetFor(std::int32_t state, std::int32_t type)
{
    // Every state other than loading gets a zero inset, which also removes the inset from an
    // earlier load.
    if (state != kSUPullStateLoading)
        return {};
    // A refresh load opens 65 points above the content, and a load-more opens 65 points below it.
    return type == kSUPullTypeRefresh ? UIEdgeInsets { kLoadingInset, 0, 0, 0 } : UIEdgeInsets { 0, 0, kLoadingInset, 0 };
}

std::shared_ptr<SUPullStateView> stateView(const UIScrollView& scrollView, std::int32_t type)
{
    auto manager = pullManager(scrollView);
    return manager ? manager->stateView(type) : nullptr;
}

// The header spans the bounds above the content, the footer the frame's width under it.
CGRect stateViewFrame(const UIScrollView& scrollView, std::int32_t type)
{
    if (type == kSUPullTypeRefresh) {
        CGRect bounds = scrollView.bounds();
        return CGRectMake(bounds.origin.x, -kHeaderHeight, bounds.size.width, kHeaderHeight);
    }
    // The footer is placed at the content's current height, so it follows the content only when
    // the frame is set again.
    return CGRectMake(0, scrollView.contentSize().height, scrollView.frame().size.width, kFooterHeight);
}

void switchStateView(UIScrollView& scrollView, std::int32_t type, bool on)
{
    // Switching to the current setting does nothing, so no second view or manager is ever made.
    if (on == (stateView(scrollView, type) != nullptr))
        return;
    if (on) {
        auto manager = managerMadeIfMissing(scrollView);
        auto view = SUPullStateView::create(stateViewFrame(scrollView, type), type);
        view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        manager->setStateView(type, view);
        // The view is added as a subview after the manager records it, so a later switch-off finds
        // it through the manager.
        scrollView.addSubview(view);
        return;
    }
    // Reaching this point means the state view exists, so the manager does too.
    auto manager = pullManager(scrollView);
    manager->stateView(type)->removeFromSuperview();
    manager->setStateView(type, nullptr);
    dropManagerWhenUnused(scrollView, *manager);
}

void startLoading(UIScrollView& scrollView, std::int32_t type)
{
    auto view = stateView(scrollView, type);
    if (!view)
        return;
    // The view enters the loading state even if the delegate then refuses the scroll view's pull
    // state change.
    view->setState(kSUPullStateLoading);
    setPullState(scrollView, kSUPullStateLoading, type);
}

void endLoading(UIScrollView& scrollView, const std::shared_ptr<SUPullStateView>& view, std::int32_t type, bool setDate)
{
    if (!view)
        return;
    // The scroll view's state is set back to normal before the view's, and the date is stamped
    // only when asked.
    setPullState(scrollView, kSUPullStateNormal, type);
    view->setState(kSUPullStateNormal);
    if (setDate)
        view->setLastRefreshDate(NSDate::date());
}

}

bool canPullToRefresh(const UIScrollView& scrollView)
{
    return stateView(scrollView, kSUPullTypeRefresh) != nullptr;
}

void setCanPullToRefresh(UIScrollView& scrollView, bool can)
{
    switchStateView(scrollView, kSUPullTypeRefresh, can);
}

bool canPullToLoadMore(const UIScrollView& scrollView)
{
    return stateView(scrollView, kSUPullTypeLoadMore) != nullptr;
}

void setCanPullToLoadMore(UIScrollView& scrollView, bool can)
{
    switchStateView(scrollView, kSUPullTypeLoadMore, can);
}

bool isLoading(const UIScrollView& scrollView)
{
    return pullState(scrollView) == kSUPullStateLoading;
}

bool isFinishLoadMore(const UIScrollView& scrollView)
{
    auto view = stateView(scrollView, kSUPullTypeLoadMore);
    return view && view->state() == kSUPullStateFinished;
}

void setFinishLoadMore(UIScrollView& scrollView, bool finished)
{
    if (auto view = stateView(scrollView, kSUPullTypeLoadMore))
        view->setState(finished ? kSUPullStateFinished : kSUPullStateNormal);
}

void startRefresh(UIScrollView& scrollView)
{
    startLoading(scrollView, kSUPullTypeRefresh);
}

void startLoadMore(UIScrollView& scrollView)
{
    startLoading(scrollView, kSUPullTypeLoadMore);
}

void endRefreshAndSetLastUploadDate(UIScrollView& scrollView, bool setDate)
{
    endLoading(scrollView, stateView(scrollView, kSUPullTypeRefresh), kSUPullTypeRefresh, setDate);
}

void endLoadMoreAndSetLastUploadDate(UIScrollView& scrollView, bool setDate)
{
    endLoading(scrollView, stateView(scrollView, kSUPullTypeLoadMore), kSUPullTypeLoadMore, setDate);
}

void endLoadingAndSetLastUploadDate(UIScrollView& scrollView, bool setDate)
{
    // Any stored type other than refresh ends the load-more.
    if (loadingType(scrollView) == kSUPullTypeRefresh)
        endRefreshAndSetLastUploadDate(scrollView, setDate);
    else
        endLoadMoreAndSetLastUploadDate(scrollView, setDate);
}

std::int32_t pullState(const UIScrollView& scrollView)
{
    return storedInteger(scrollView, &kPullStateKey);
}

void setPullState(UIScrollView& scrollView, std::int32_t state, std::int32_t type)
{
    // An unchanged state sends no question and no notice to the delegate.
    if (state == pullState(scrollView))
        return;
    auto delegate = noticeReceiver(scrollView);
    // The delegate can refuse the change, in which case nothing is stored and no notice is sent.
    if (delegate && !delegate->scrollViewShouldPullToRefreshState(scrollView, state, type))
        return;
    // Holds a shared reference to the scroll view until the function returns, across the animation
    // and the delegate calls.
    auto self = shared(scrollView);
    scrollView.setAssociatedObject(&kPullStateKey, std::make_shared<std::int32_t>(state));
    // The loading type is set only while loading; any other state stores 0.
    setLoadingType(scrollView, state == kSUPullStateLoading ? type : 0);
    // The whole content inset is replaced with the value from insetFor, animated over 0.25
    // seconds.
    UIView::animateWithDuration(kInsetAnimationDuration, [&] { scrollView.setContentInset(insetFor(state, type)); });
    if (delegate)
        delegate->scrollViewPullToRefreshDidChangeState(scrollView, state, type);
}

std::int32_t loadingType(const UIScrollView& scrollView)
{
    return storedInteger(scrollView, &kLoadingTypeKey);
}

void setLoadingType(UIScrollView& scrollView, std::int32_t type)
{
    scrollView.setAssociatedObject(&kLoadingTypeKey, std::make_shared<std::int32_t>(type));
}

std::shared_ptr<SUPullManager> pullManager(const UIScrollView& scrollView)
{
    return scrollView.associated<SUPullManager>(&kPullManagerKey);
}

void setPullManager(UIScrollView& scrollView, const std::shared_ptr<SUPullManager>& manager)
{
    // Setting the same manager again leaves the association untouched.
    if (manager != pullManager(scrollView))
        scrollView.setAssociatedObject(&kPullManagerKey, manager);
}

std::shared_ptr<SUPullRefreshDelegate> pullDelegate(const UIScrollView& scrollView)
{
    auto reference = scrollView.associated<std::weak_ptr<SUPullRefreshDelegate>>(&kPullDelegateKey);
    return reference ? reference->lock() : nullptr;
}

void setPullDelegate(UIScrollView& scrollView, const std::shared_ptr<SUPullRefreshDelegate>& delegate)
{
    // Stored as a weak reference, so the scroll view does not keep its pull delegate alive, and a
    // released delegate reads as null.
    scrollView.setAssociatedObject(&kPullDelegateKey, std::make_shared<std::weak_ptr<SUPullRefreshDelegate>>(delegate));
}

}
