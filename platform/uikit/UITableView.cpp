#include "platform/uikit/UITableView.h"

#include "platform/uikit/UIViewController.h"

#include <algorithm>

void UITableView::setTableDelegate(std::weak_ptr<UITableViewDelegate> delegate)
{
    tableDelegate_ = delegate;
    setDelegate(std::move(delegate));
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view)
{
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    reloadData();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view)
{
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    reloadData();
}

void UITableView::clearRows()
{
    for (auto& [indexPath, cell] : cells_) {
        cell->removeFromSuperview();
        cell->setSelected(false, false);
        if (cell->reuseIdentifier())
            reusableCells_.emplace(*cell->reuseIdentifier(), cell);
    }
    for (auto& [section, header] : headers_)
        header->removeFromSuperview();
    cells_.clear();
    headers_.clear();
    rowCounts_.clear();
    selectedRow_.reset();
}

void UITableView::reloadData()
{
    auto self = sharedView();
    clearRows();
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    CGFloat width = bounds().size.width;
    CGFloat y = 0;
    auto place = [&](const std::shared_ptr<UIView>& view, CGFloat height) {
        view->setFrame(CGRectMake(0, y, width, height));
        addSubview(view);
        y += height;
    };
    if (tableHeaderView_)
        place(tableHeaderView_, tableHeaderView_->bounds().size.height);
    long sections = source ? source->numberOfSectionsInTableView(*this) : 0;
    sectionIndexTitles_ = source ? source->sectionIndexTitlesForTableView(*this) : std::vector<std::string>();
    for (long section = 0; section < sections; ++section) {
        std::shared_ptr<UIView> header = delegate ? delegate->tableViewViewForHeaderInSection(*this, section) : nullptr;
        if (!header) {
            if (auto title = source->tableViewTitleForHeaderInSection(*this, section)) {
                auto label = UIView::create<UILabel>();
                label->setText(*title);
                header = label;
            }
        }
        if (header) {
            auto height = delegate ? delegate->tableViewHeightForHeaderInSection(*this, section) : std::nullopt;
            place(header, height.value_or(kDefaultHeaderHeight));
            headers_[section] = header;
        }
        long rows = std::max(0L, source->tableViewNumberOfRowsInSection(*this, section));
        rowCounts_.push_back(rows);
        for (long row = 0; row < rows; ++row) {
            NSIndexPath indexPath { section, row };
            auto cell = source->tableViewCellForRowAtIndexPath(*this, indexPath);
            if (!cell)
                continue;
            auto height = delegate ? delegate->tableViewHeightForRowAtIndexPath(*this, indexPath) : std::nullopt;
            place(cell, height.value_or(rowHeight_));
            cells_[indexPath] = cell;
        }
    }
    if (tableFooterView_)
        place(tableFooterView_, tableFooterView_->bounds().size.height);
    setContentSize(CGSizeMake(width, y));
}

void UITableView::registerCellPrototype(const std::string& identifier, CellPrototype prototype)
{
    prototypes_[identifier] = std::move(prototype);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto found = reusableCells_.find(identifier);
    if (found == reusableCells_.end()) {
        auto prototype = prototypes_.find(identifier);
        if (prototype == prototypes_.end())
            return nullptr;
        auto cell = prototype->second();
        if (cell)
            cell->setReuseIdentifier(identifier);
        return cell;
    }
    auto cell = found->second;
    reusableCells_.erase(found);
    cell->prepareForReuse();
    return cell;
}

UIView::ScreenText UITableView::screenText() const
{
    if (sectionIndexTitles_.empty())
        return UIScrollView::screenText();
    std::string line = "index";
    for (const auto& title : sectionIndexTitles_)
        line += " " + title;
    return { line };
}

long UITableView::numberOfRowsInSection(long section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return rowCounts_[static_cast<size_t>(section)];
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const
{
    auto found = cells_.find(indexPath);
    return found == cells_.end() ? nullptr : found->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const
{
    for (const auto& [indexPath, shown] : cells_) {
        if (shown.get() == &cell)
            return indexPath;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const
{
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& [indexPath, cell] : cells_)
        cells.push_back(cell);
    return cells;
}

std::shared_ptr<UIView> UITableView::headerViewForSection(long section) const
{
    auto found = headers_.find(section);
    return found == headers_.end() ? nullptr : found->second;
}

void UITableView::selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated)
{
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    if (selectedRow_)
        deselectRowAtIndexPath(*selectedRow_, animated);
    selectedRow_ = indexPath;
    cell->setSelected(true, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated)
{
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
    if (selectedRow_ == indexPath)
        selectedRow_.reset();
}

void UITableView::selectRowByUser(const NSIndexPath& indexPath)
{
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    auto self = sharedView();
    selectRowAtIndexPath(indexPath, false);
    if (auto delegate = tableDelegate_.lock())
        delegate->tableViewDidSelectRowAtIndexPath(*this, indexPath);
    auto owner = owningViewController();
    if (cell->selectionSegue() && owner)
        owner->triggerSegueWithIdentifier(*cell->selectionSegue(), cell);
}

std::shared_ptr<UIViewController> UITableView::owningViewController() const
{
    for (auto view = std::static_pointer_cast<const UIView>(shared_from_this()); view; view = view->superview()) {
        if (auto controller = view->viewController())
            return controller;
    }
    return nullptr;
}
