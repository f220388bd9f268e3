#pragma once

#include "platform/automation/Screen.h"
#include "platform/kits/LoadMoreFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/uikit/UITableView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// A table with a pull-down refresh header and a load-more footer, worked as a user does: the
// footer tapped once swiped into view, the list pulled down from its top.
//
//     PagedTable paged(screen_);
//     paged.loadMore();
//     waitFor([&] { return paged.rows() == 20 && !paged.isLoading(); });
class PagedTable {
public:
    // One step of a user paging through a list: what the user does, then the rows and footer the
    // table shows and the pages asked for so far.
    struct Step {
        const char* name;
        std::function<void()> act;
        long rows;
        bool footer;
        std::vector<std::string> asked;
    };


    explicit PagedTable(Screen& screen, std::string identifier = "tableView")
        : screen_(screen)
        , identifier_(std::move(identifier))
    {
    }

    std::shared_ptr<UITableView> table() const { return screen_.find<UITableView>(identifier_); }
    // The rows of the first section; -1 without the table on screen.
    long rows() const
    {
        auto shown = table();
        return shown ? shown->numberOfRowsInSection(0) : -1;
    }
    bool hasFooter() const { return screen_.find("btnLoadMore") != nullptr; }
    bool isLoading() const
    {
        auto shown = table();
        auto footer = shown ? std::dynamic_pointer_cast<LoadMoreFooter>(shown->tableFooterView()) : nullptr;
        auto header = screen_.find<RefreshHeader>("refreshHeader");
        return (footer && footer->isRefreshing()) || (header && header->isRefreshing());
    }

    // Scrolls the table up until the footer is in view and taps it.
    void loadMore()
    {
        for (int swipes = 0; swipes < kMaxSwipes && !screen_.tap("btnLoadMore"); ++swipes)
            ASSERT_TRUE(screen_.swipe(identifier_, SwipeDirection::Up));
    }

    // Drags the content down by its offset, no further; points are of the table's own
    // coordinates, whose origin is the content offset.
    void scrollToTop()
    {
        CGFloat offset = table()->contentOffset().y;
        if (offset <= 0)
            return;
        CGFloat top = offset + 10;
        ASSERT_TRUE(screen_.drag(identifier_, { CGPointMake(160, top), CGPointMake(160, top + offset) }));
    }

    void pullDown()
    {
        scrollToTop();
        CGFloat top = table()->bounds().origin.y + 20;
        ASSERT_TRUE(screen_.drag(identifier_, { CGPointMake(160, top), CGPointMake(160, top + 150), CGPointMake(160, top + 300) }));
    }

private:
    static constexpr int kMaxSwipes = 10;

    Screen& screen_;
    std::string identifier_;
};

}
