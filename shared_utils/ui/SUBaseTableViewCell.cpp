/*
 * Runs the subclass's onUiInit once, through initBaseUi, from whichever comes first: initWithStyle
 * for a cell made in code or layoutSubviews for one from a nib; isLoaded_ turns later calls into
 * no-ops.
 */
#include "shared_utils/ui/SUBaseTableViewCell.h"

void SUBaseTableViewCell::initWithStyle(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
{
    UITableViewCell::initWithStyle(style, std::move(reuseIdentifier));
    initBaseUi();
}

void SUBaseTableViewCell::setSelected(bool selected, bool animated)
{
    UITableViewCell::setSelected(selected, animated);
}

void SUBaseTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    initBaseUi();
}

void SUBaseTableViewCell::initBaseUi()
{
    if (isLoaded_)
        return;
    isLoaded_ = true;
    onUiInit();
}

std::shared_ptr<UITableView> SUBaseTableViewCell::getContainerTableView() const
{
    auto parent = superview();
    // A cell placed inside a wrapper view finds the table one level up.
    if (auto table = std::dynamic_pointer_cast<UITableView>(parent))
        return table;
    return parent ? std::dynamic_pointer_cast<UITableView>(parent->superview()) : nullptr;
}
