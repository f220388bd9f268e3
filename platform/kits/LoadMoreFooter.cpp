/*
 * Builds a footer whose button starts loading when tapped. refreshing_ lets the action run only
 * once until endRefreshing clears the flag and restores the idle title.
 */
#include "platform/kits/LoadMoreFooter.h"

namespace kovaline {

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::create(std::function<void()> action)
{
    // Only the height matters at creation; the button's flexible-width mask lets it follow
    // whatever width the footer is later given.
    auto footer = UIView::create<LoadMoreFooter>(CGRectMake(0, 0, 0, kHeight));
    footer->action_ = std::move(action);
    footer->button_ = UIButton::buttonWithType(UIButtonType::Custom);
    footer->button_->setFrame(CGRectMake(0, 0, 0, kHeight));
    footer->button_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    footer->button_->setAccessibilityIdentifier("btnLoadMore");
    footer->button_->setTitle(kIdleText, UIControlStateNormal);
    footer->button_->addTarget(footer, [](NSObject& target, UIControl&) { static_cast<LoadMoreFooter&>(target).beginRefreshing(); },
        UIControlEventTouchUpInside);
    footer->addSubview(footer->button_);
    return footer;
}

void LoadMoreFooter::beginRefreshing()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    button_->setTitle(kLoadingText, UIControlStateNormal);
    if (action_)
        action_();
}

void LoadMoreFooter::showOn(UITableView& table, bool shown)
{
    auto footer = sharedView();
    // Setting is skipped when this footer is already the table's footer view. Hiding clears
    // whatever footer view the table has, even one that is not this footer.
    if (shown && table.tableFooterView() != footer)
        table.setTableFooterView(footer);
    else if (!shown && table.tableFooterView())
        table.setTableFooterView(nullptr);
}

void LoadMoreFooter::endRefreshing()
{
    refreshing_ = false;
    button_->setTitle(kIdleText, UIControlStateNormal);
}

}
