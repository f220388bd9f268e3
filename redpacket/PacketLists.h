#pragma once

#include "platform/uikit/UITableView.h"

#include <memory>

class DataGiftViewController;

namespace kovaline {

// Tabs 1 and 2 of the red-packet screen: the packets the user received and those the user sent,
// on the screen's one table. The screen owns it, hands it the table once its view has loaded and
// tells it which tab is about to show and which has just been shown.
class PacketLists : public UITableViewDataSource, public UITableViewDelegate {
public:
    // The screen's view has loaded: the lists become the table's data source and delegate.
    void attach(const std::shared_ptr<DataGiftViewController>& screen, const std::shared_ptr<UITableView>& table);
    // The screen switches from the tab shown to another one (0 the make form, 1 received, 2 sent).
    void willShowTab(long tab);
    // The tab is shown and the table is visible for a list tab.
    void didShowTab(long tab);
    // The screen is about to appear.
    void willAppear();

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::weak_ptr<DataGiftViewController> screen_;
    std::weak_ptr<UITableView> table_;
};

}
