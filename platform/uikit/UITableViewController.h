#pragma once

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <vector>

// A screen whose view is a table that it serves as data source and delegate. A storyboard may
// lay out its cells once, section by section ("static cells"); the controller then answers with
// those cells, and a subclass handles the taps on them.
class UITableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    using StaticSections = std::vector<std::vector<std::shared_ptr<UITableViewCell>>>;

    // The view as a table; nil before the view is a table.
    std::shared_ptr<UITableView> tableView();
    void setStaticSections(StaticSections sections) { staticSections_ = std::move(sections); }

    // Serves the table and fills it.
    void viewDidLoad() override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    StaticSections staticSections_;
};
