/*
 * Connects a table-shaped view to its controller and answers the table from fixed lists of cells,
 * one list a section. viewDidLoad makes the controller both data source and delegate and then
 * reloads, so setStaticSections must come before the view loads for the first reload to see the
 * cells.
 */
#include "platform/uikit/UITableViewController.h"

std::shared_ptr<UITableView> UITableViewController::tableView()
{
    return std::dynamic_pointer_cast<UITableView>(view());
}

void UITableViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    auto table = tableView();
    if (!table)
        return;
    // The table stores weak pointers, so it does not keep the controller alive.
    auto self = sharedAs<UITableViewController>();
    table->setDataSource(self);
    table->setTableDelegate(self);
    table->reloadData();
}

long UITableViewController::numberOfSectionsInTableView(UITableView&)
{
    return static_cast<long>(staticSections_.size());
}

long UITableViewController::tableViewNumberOfRowsInSection(UITableView&, long section)
{
    if (section < 0 || static_cast<size_t>(section) >= staticSections_.size())
        return 0;
    return static_cast<long>(staticSections_[section].size());
}

std::shared_ptr<UITableViewCell> UITableViewController::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // An index outside the lists gives nullptr, which showRow skips.
    if (indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= staticSections_.size())
        return nullptr;
    const auto& rows = staticSections_[indexPath.section];
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= rows.size())
        return nullptr;
    return rows[indexPath.row];
}
