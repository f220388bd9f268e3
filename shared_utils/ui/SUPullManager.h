#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/uikit/UIScrollView.h"
#include "shared_utils/ui/SUPullStateView.h"

#include <cstdint>
#include <memory>

// Stands in as a scroll view's delegate while pulling is on: passes every scroll message on to
// the delegate it replaced and watches the drag, arming and starting the header or footer.
// It follows the scroll view's delegate (a new one becomes the delegate it passes to) and
// content size (the footer stays under the content). Gone, it gives the delegate back.
class SUPullManager : public NSObject, public UIScrollViewDelegate, public UIScrollViewObserver {
public:
    static std::shared_ptr<SUPullManager> create(const std::shared_ptr<UIScrollView>& scrollView);
    ~SUPullManager() override;

    std::shared_ptr<UIScrollView> scrollView() const { return scrollView_.lock(); }
    std::shared_ptr<UIScrollViewDelegate> realDelegate() const { return realDelegate_.lock(); }
    std::shared_ptr<SUPullStateView> refreshView() const { return refreshView_.lock(); }
    void setRefreshView(const std::shared_ptr<SUPullStateView>& view) { refreshView_ = view; }
    std::shared_ptr<SUPullStateView> loadMoreView() const { return loadMoreView_.lock(); }
    // Hidden at once when the content is shorter than the scroll view.
    void setLoadMoreView(const std::shared_ptr<SUPullStateView>& view);
    // The header for kSUPullTypeRefresh, the footer for any other type.
    std::shared_ptr<SUPullStateView> stateView(std::int32_t type) const;
    void setStateView(std::int32_t type, const std::shared_ptr<SUPullStateView>& view);

    // Stops following the scroll view and gives it back its delegate.
    void resetScrollViewState();

    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;
    void scrollViewWillBeginDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    void scrollViewDidChangeValueForKey(UIScrollView& scrollView, const std::string& key) override;

private:
    void attach(const std::shared_ptr<UIScrollView>& scrollView);
    void followDrag(UIScrollView& scrollView);
    void letGo(UIScrollView& scrollView);
    // The footer when the content fills the scroll view and the footer may still arm.
    std::shared_ptr<SUPullStateView> pullableFooter(const UIScrollView& scrollView) const;

    std::weak_ptr<UIScrollView> scrollView_;
    std::weak_ptr<UIScrollViewDelegate> realDelegate_;
    std::weak_ptr<SUPullStateView> refreshView_;
    std::weak_ptr<SUPullStateView> loadMoreView_;
};
