#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>

namespace kovaline {

// A load-more footer for a table: a tap on it starts loading, shows it and runs its action once,
// until `endRefreshing`. It never loads by itself when it comes into view. The screen sets it as
// the table's footer view and takes it away when nothing more is to come.
//
//     auto footer = LoadMoreFooter::create([weakSelf] { ... loadMoreData(); });
//     tableView->setTableFooterView(footer);
class LoadMoreFooter : public UIView {
public:
    static constexpr CGFloat kHeight = 44;
    static constexpr const char* kIdleText = "点击加载更多";
    static constexpr const char* kLoadingText = "正在加载...";

    static std::shared_ptr<LoadMoreFooter> create(std::function<void()> action);

    void beginRefreshing();
    void endRefreshing();
    // Puts the footer on the table as its footer view, or takes the table's footer view away.
    void showOn(UITableView& table, bool shown);
    bool isRefreshing() const { return refreshing_; }

private:
    std::function<void()> action_;
    std::shared_ptr<UIButton> button_;
    bool refreshing_ = false;
};

}
