#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <functional>
#include <memory>

namespace kovaline {

// A pull-down refresh header above a scroll view's content. Pulling the content down by more
// than the header's height and letting go starts refreshing: the header stays in view and its
// action runs once, until `endRefreshing`. The action holds what it needs weakly.
//
//     auto header = RefreshHeader::attachTo(tableView, [weakSelf] { ... loadNewData(); });
//     ...
//     header->endRefreshing();
class RefreshHeader : public UIView, public UIScrollViewObserver {
public:
    static constexpr CGFloat kHeight = 50;
    static constexpr const char* kPullText = "下拉刷新";
    static constexpr const char* kReleaseText = "松开立即刷新";
    static constexpr const char* kRefreshingText = "正在刷新...";

    static std::shared_ptr<RefreshHeader> attachTo(const std::shared_ptr<UIScrollView>& scrollView, std::function<void()> action);

    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return refreshing_; }

    void scrollViewDidChangeValueForKey(UIScrollView& scrollView, const std::string& key) override;

private:
    std::weak_ptr<UIScrollView> scrollView_;
    std::function<void()> action_;
    std::shared_ptr<UILabel> label_;
    bool refreshing_ = false;
};

}
