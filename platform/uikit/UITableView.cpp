/*
 * Lays out a table's rows from its data source and delegate, and builds, places and reuses cells
 * only for the rows in view. reloadData clears the old cells, headers, layout and selection, then
 * walks the sections once, stacking the table header, each section's header and rows, and the
 * footer from top to bottom into sections_. showRowsInView then compares the rows under the bounds
 * with cells_, retires cells that left and asks the data source for those that came in. Frame,
 * bounds and settle changes rerun that comparison, and selection lives in selectedRows_ by index
 * path, so it survives cells being retired and rebuilt.
 */
#include "platform/uikit/UITableView.h"

#include "platform/uikit/UIViewController.h"

#include <algorithm>

void UITableView::setTableDelegate(std::weak_ptr<UITableViewDelegate> delegate)
{
    // The copy is stored before the move below, because the same pointer also becomes the scroll
    // view's delegate.
    tableDelegate_ = delegate;
    setDelegate(std::move(delegate));
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view)
{
    // The old header is detached here because clearRows does not touch the table header; the
    // reload then places the new one above the first section, and clears the selection as any
    // reload does.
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

// Takes a cell off screen and unselects it without animation; only a cell with a reuse identifier
// goes into the pool, where several cells may wait under one identifier, and any other cell is
// just detached.
void UITableView::retire(const std::shared_ptr<UITableViewCell>& cell)
{
    cell->removeFromSuperview();
    cell->setSelected(false, false);
    if (cell->reuseIdentifier())
        reusableCells_.emplace(*cell->reuseIdentifier(), cell);
}

void UITableView::clearRows()
{
    // Every built cell is retired, so a reload refills the pool that
    // dequeueReusableCellWithIdentifier draws from; section headers are only detached, and the
    // next reload builds new ones.
    for (auto& [indexPath, cell] : cells_)
        retire(cell);
    for (auto& [section, header] : headers_)
        header->removeFromSuperview();
    cells_.clear();
    headers_.clear();
    sections_.clear();
    // Selection is keyed by index path, which may name other rows after a reload, so it is
    // dropped.
    selectedRows_.clear();
}

void UITableView::reloadData()
{
    // A strong reference to the table is held across the data source and delegate callbacks below.
    auto self = sharedView();
    clearRows();
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    CGFloat width = bounds().size.width;
    CGFloat y = 0;
    // Gives a view the full width at the running y, adds it as a subview and moves y past it, so
    // everything placed here stacks top to bottom in call order.
    auto place = [&](const std::shared_ptr<UIView>& view, CGFloat height) {
        view->setFrame(CGRectMake(0, y, width, height));
        addSubview(view);
        y += height;
    };
    if (tableHeaderView_)
        place(tableHeaderView_, tableHeaderView_->bounds().size.height);
    // Without a data source there are no sections, so the loop, which calls source without a
    // check, never runs.
    long sections = source ? source->numberOfSectionsInTableView(*this) : 0;
    sectionIndexTitles_ = source ? source->sectionIndexTitlesForTableView(*this) : std::vector<std::string>();
    for (long section = 0; section < sections; ++section) {
        // A section's header is the delegate's view, else a label with the data source's title;
        // with neither, the section gets no header and no header space.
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
            // Example: after a 50-point table header, a section with a title and no delegate
            // height gets a label from y 50 to 72, and its first row starts at 72.
            place(header, height.value_or(kDefaultHeaderHeight));
            headers_[section] = header;
        }
        // Sections are laid out in order, so sections_[n] belongs to section n.
        y = layOutSection(section, y);
    }
    if (tableFooterView_)
        place(tableFooterView_, tableFooterView_->bounds().size.height);
    // The width is the bounds width at reload time; y is now the bottom of the footer, or else of
    // the last row or header.
    setContentSize(CGSizeMake(width, y));
    // The offset is corrected before cells are built, so the rows in view are computed at the
    // corrected offset.
    scrollBackIntoContent();
    showRowsInView();
}

// Asks for the section's rows and their heights; returns the bottom of its last row.
CGFloat UITableView::layOutSection(long section, CGFloat top)
{
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    SectionLayout layout;
    // A negative row count becomes an empty section; source is used unchecked, which holds because
    // reloadData calls this only for sections the source reported.
    long rows = std::max(0L, source->tableViewNumberOfRowsInSection(*this, section));
    layout.rowTops.reserve(static_cast<size_t>(rows));
    layout.rowHeights.reserve(static_cast<size_t>(rows));
    for (long row = 0; row < rows; ++row) {
        auto height = delegate ? delegate->tableViewHeightForRowAtIndexPath(*this, { section, row }) : std::nullopt;
        layout.rowTops.push_back(top);
        // Negative heights become 0, and a missing delegate answer falls back to rowHeight_.
        // Example: three rows at the default 44 starting at 72 get tops 72, 116 and 160, and the
        // section ends at 204.
        layout.rowHeights.push_back(std::max<CGFloat>(0, height.value_or(rowHeight_)));
        top += layout.rowHeights.back();
    }
    sections_.push_back(std::move(layout));
    return top;
}

void UITableView::scrollBackIntoContent()
{
    // The largest offset that still shows the content's end. Example: content 300 tall, no insets,
    // bounds 500 tall gives max(0, -200) = 0, so a table scrolled to 400 jumps back to the top;
    // with content 1000, lowest is 500 and an offset of 400 stays.
    CGFloat lowest = std::max(-contentInset().top, contentSize().height + contentInset().bottom - bounds().size.height);
    // Only offsets past the end move, and never while the user drags.
    if (!isDragging() && contentOffset().y > lowest)
        setContentOffset(CGPointMake(contentOffset().x, lowest));
}

std::vector<NSIndexPath> UITableView::rowsInView() const
{
    std::vector<NSIndexPath> rows;
    // The bounds origin is the top of the visible part of the content.
    CGFloat top = bounds().origin.y;
    CGFloat bottom = top + bounds().size.height;
    for (size_t section = 0; section < sections_.size(); ++section) {
        const auto& tops = sections_[section].rowTops;
        const auto& heights = sections_[section].rowHeights;
        // The rows after the first that starts below the top of the view, and the one it cuts.
        auto first = static_cast<size_t>(std::upper_bound(tops.begin(), tops.end(), top) - tops.begin());
        // Example: tops 0, 44, 88 with heights of 44 and a view top of 50: upper_bound gives index
        // 2, row 1 ends at 88 past 50 so first becomes 1, and row 0 ends at 44 so the loop stops.
        while (first > 0 && tops[first - 1] + heights[first - 1] > top)
            --first;
        // Rows are collected until one starts at or below the view's bottom. The list goes section
        // by section and row by row, the order showRowsInView's binary_search relies on.
        for (size_t row = first; row < tops.size() && tops[row] < bottom; ++row)
            rows.push_back({ static_cast<long>(section), static_cast<long>(row) });
    }
    return rows;
}

void UITableView::showRowsInView()
{
    // Nothing has been laid out: there was no reload yet, or it produced no sections.
    if (sections_.empty())
        return;
    auto self = sharedView();
    auto wanted = rowsInView();
    // During a drag out-of-view cells are kept, so cells_ can hold more than the rows in view
    // until didSettle runs this again.
    if (!isDragging()) {
        for (auto it = cells_.begin(); it != cells_.end();) {
            if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
                ++it;
                continue;
            }
            retire(it->second);
            // erase returns the next iterator, so the walk continues past the removed entry.
            it = cells_.erase(it);
        }
    }
    for (const auto& indexPath : wanted) {
        // A row whose cell the data source did not give is asked for again on the next pass.
        if (!cells_.contains(indexPath))
            showRow(indexPath);
    }
}

void UITableView::showRow(const NSIndexPath& indexPath)
{
    auto source = dataSource_.lock();
    // The cell may come out of the reuse pool, so its frame, selection and place among the
    // subviews are all set here.
    auto cell = source ? source->tableViewCellForRowAtIndexPath(*this, indexPath) : nullptr;
    if (!cell)
        return;
    const auto& layout = sections_[static_cast<size_t>(indexPath.section)];
    auto row = static_cast<size_t>(indexPath.row);
    cell->setFrame(CGRectMake(0, layout.rowTops[row], bounds().size.width, layout.rowHeights[row]));
    cells_[indexPath] = cell;
    insertInContentOrder(indexPath, cell);
    // Retired cells were unselected, so a selected row's state is put back on whichever cell now
    // shows it.
    if (selectedRows_.contains(indexPath))
        cell->setSelected(true, false);
}

// Keeps the table's own views in the order of the content, so that they read top to bottom.
void UITableView::insertInContentOrder(const NSIndexPath& indexPath, const std::shared_ptr<UITableViewCell>& cell)
{
    CGFloat top = cell->frame().origin.y;
    std::shared_ptr<UIView> next;
    // Among candidates that are this table's subviews at or below the cell's top, picks the one
    // with the smallest top; the cell goes just below it in subview order.
    auto consider = [&](const std::shared_ptr<UIView>& view) {
        if (view && view != cell && view->superview().get() == this && view->frame().origin.y >= top
            && (!next || view->frame().origin.y < next->frame().origin.y))
            next = view;
    };
    // Three candidates are checked: the next built cell by index path, the header of the first
    // later section that has one, and the footer.
    auto following = cells_.upper_bound(indexPath);
    if (following != cells_.end())
        consider(following->second);
    auto header = headers_.upper_bound(indexPath.section);
    if (header != headers_.end())
        consider(header->second);
    consider(tableFooterView_);
    // With no candidate, the cell becomes the last subview.
    if (next)
        insertSubviewBelowSubview(cell, next);
    else
        addSubview(cell);
}

void UITableView::setFrame(const CGRect& frame)
{
    UIScrollView::setFrame(frame);
    // A different origin or size changes which rows are in view, so both setters are followed by a
    // new pass.
    showRowsInView();
}

void UITableView::setBounds(const CGRect& bounds)
{
    UIScrollView::setBounds(bounds);
    showRowsInView();
}

void UITableView::didSettle()
{
    // When scrolling settles, the cells kept during a drag are retired.
    showRowsInView();
}

void UITableView::registerCellPrototype(const std::string& identifier, CellPrototype prototype)
{
    // A second prototype for the same identifier replaces the first.
    prototypes_[identifier] = std::move(prototype);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    // Pooled cells come first; with several under one identifier, any of them may be returned.
    auto found = reusableCells_.find(identifier);
    if (found == reusableCells_.end()) {
        auto prototype = prototypes_.find(identifier);
        if (prototype == prototypes_.end())
            return nullptr;
        auto cell = prototype->second();
        // The identifier is set on a new cell so that retire pools it later.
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
    // With no index titles, the scroll view's own text is used.
    if (sectionIndexTitles_.empty())
        return UIScrollView::screenText();
    std::string line = "index";
    for (const auto& title : sectionIndexTitles_)
        line += " " + title;
    return { line };
}

long UITableView::numberOfRowsInSection(long section) const
{
    // Negative sections and those beyond the last reload have no rows.
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<long>(sections_[static_cast<size_t>(section)].rowTops.size());
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const
{
    auto found = cells_.find(indexPath);
    return found == cells_.end() ? nullptr : found->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const
{
    // A linear search over the built cells only; a cell not currently built for a row gives
    // nullopt.
    for (const auto& [indexPath, shown] : cells_) {
        if (shown.get() == &cell)
            return indexPath;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const
{
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    // Map order, so cells come section by section; during a drag this includes cells already out
    // of view.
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
    // An unknown section is rejected too, since numberOfRowsInSection gives 0 for it.
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return;
    if (!allowsMultipleSelection_) {
        // The selection is copied into a vector first, because deselectRowAtIndexPath erases from
        // selectedRows_ during the loop; a row that is already selected is deselected here and
        // then inserted again.
        for (auto selected : indexPathsForSelectedRows())
            deselectRowAtIndexPath(selected, animated);
    }
    // A row out of view is recorded as well; showRow applies the selection when its cell is built.
    selectedRows_.insert(indexPath);
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated)
{
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
    // A row out of view only loses its entry.
    selectedRows_.erase(indexPath);
}

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const
{
    if (selectedRows_.empty())
        return std::nullopt;
    // The smallest index path in the set's order.
    return *selectedRows_.begin();
}

void UITableView::selectRowByUser(const NSIndexPath& indexPath)
{
    // Only rows with a built cell can be tapped; the local pointer keeps the tapped cell for the
    // segue even if a delegate callback reloads.
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    // Holds the table while the delegate callbacks and the segue run.
    auto self = sharedView();
    if (allowsMultipleSelection_ && selectedRows_.contains(indexPath)) {
        deselectRowAtIndexPath(indexPath, false);
        if (auto delegate = tableDelegate_.lock())
            delegate->tableViewDidDeselectRowAtIndexPath(*this, indexPath);
        return;
    }
    selectRowAtIndexPath(indexPath, false);
    if (auto delegate = tableDelegate_.lock())
        delegate->tableViewDidSelectRowAtIndexPath(*this, indexPath);
    auto owner = owningViewController();
    // The segue fires only when the cell names one and a controller is found above the table; the
    // cell is passed along with it.
    if (cell->selectionSegue() && owner)
        owner->triggerSegueWithIdentifier(*cell->selectionSegue(), cell);
}

std::shared_ptr<UIViewController> UITableView::owningViewController() const
{
    // Starts at the table itself and climbs the superviews; the first view with a view controller
    // wins.
    for (auto view = sharedAs<const UIView>(); view; view = view->superview()) {
        if (auto controller = view->viewController())
            return controller;
    }
    return nullptr;
}
