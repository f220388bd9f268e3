#pragma once

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class UITableView;

// Gives a table its sections, rows and cells.
class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(UITableView&) { return 1; }
    virtual long tableViewNumberOfRowsInSection(UITableView& tableView, long section) = 0;
    virtual std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) = 0;
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, long) { return std::nullopt; }
    // The titles of the index beside the table, one a section; none by default.
    virtual std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) { return {}; }
};

// Sizes a table's rows and headers and hears the user's row choices; every call is optional.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return std::nullopt; }
    virtual std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView&, long) { return std::nullopt; }
    virtual std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView&, long) { return nullptr; }
    virtual void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) { }
    // A table that allows several selected rows: the user's tap took a selected row's selection away.
    virtual void tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath&) { }
};

enum class UITableViewStyle { Plain, Grouped };

// A scrolling list of cells in sections. A reload asks for every row's height and lays the rows
// out from top to bottom, but cells are built only for the rows in view: scrolling builds the
// rows that come into view and hands those that leave it back for reuse. While the user drags,
// the cells stay until the content settles, so that the touched cell outlives the touch.
class UITableView : public UIScrollView {
public:
    static constexpr CGFloat kDefaultHeaderHeight = 22;

    std::weak_ptr<UITableViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::weak_ptr<UITableViewDelegate> tableDelegate() const { return tableDelegate_; }
    // The delegate is also the scroll view's delegate.
    void setTableDelegate(std::weak_ptr<UITableViewDelegate> delegate);
    UITableViewStyle style() const { return style_; }
    void setStyle(UITableViewStyle style) { style_ = style; }
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height) { rowHeight_ = height; }
    const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);

    // Asks the data source again, lays out every row and builds the cells in view; the selection
    // is cleared. Content that became shorter than the offset scrolls back to its end.
    void reloadData();
    // The cell prototypes a storyboard lays inside a table, by reuse identifier: each makes a
    // new cell with its subviews.
    using CellPrototype = std::function<std::shared_ptr<UITableViewCell>()>;
    void registerCellPrototype(const std::string& identifier, CellPrototype prototype);
    // A cell handed back by an earlier reload, else a new one from the prototype; nullptr when
    // neither exists.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The index titles the data source gave at the last reload.
    const std::vector<std::string>& sectionIndexTitles() const { return sectionIndexTitles_; }
    long numberOfSections() const { return static_cast<long>(sections_.size()); }
    long numberOfRowsInSection(long section) const;
    // The cell of a row in view; nullptr for a row out of view.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell) const;
    // The cells of the rows in view, in the order of their rows.
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::shared_ptr<UIView> headerViewForSection(long section) const;

    // The first selected row.
    std::optional<NSIndexPath> indexPathForSelectedRow() const;
    // The selected rows in order.
    std::vector<NSIndexPath> indexPathsForSelectedRows() const { return { selectedRows_.begin(), selectedRows_.end() }; }
    // Whether rows stay selected when another is selected; a user's tap on a selected row then
    // deselects it.
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    void selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    // A tap of the user on the row: selects it and tells the delegate, then triggers the cell's
    // selection segue on the controller whose view holds the table. With several selections
    // allowed, a tap on a selected row deselects it and tells the delegate so instead.
    void selectRowByUser(const NSIndexPath& indexPath);

    // Moving or resizing the view brings other rows into view.
    void setFrame(const CGRect& frame) override;
    void setBounds(const CGRect& bounds) override;

    // "index A B C" when the table has an index.
    ScreenText screenText() const override;

protected:
    void didSettle() override;

private:
    // Where a section's rows lie in the content, top to bottom.
    struct SectionLayout {
        std::vector<CGFloat> rowTops;
        std::vector<CGFloat> rowHeights;
    };

    void clearRows();
    CGFloat layOutSection(long section, CGFloat top);
    void scrollBackIntoContent();
    std::vector<NSIndexPath> rowsInView() const;
    void showRowsInView();
    void showRow(const NSIndexPath& indexPath);
    void retire(const std::shared_ptr<UITableViewCell>& cell);
    void insertInContentOrder(const NSIndexPath& indexPath, const std::shared_ptr<UITableViewCell>& cell);
    std::shared_ptr<UIViewController> owningViewController() const;

    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> tableDelegate_;
    UITableViewStyle style_ = UITableViewStyle::Plain;
    CGFloat rowHeight_ = UITableViewCell::kDefaultHeight;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    std::vector<SectionLayout> sections_;
    // The cells built for rows, by row; only rows in view, or seen during a drag.
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> cells_;
    std::map<long, std::shared_ptr<UIView>> headers_;
    std::multimap<std::string, std::shared_ptr<UITableViewCell>> reusableCells_;
    std::map<std::string, CellPrototype> prototypes_;
    std::set<NSIndexPath> selectedRows_;
    bool allowsMultipleSelection_ = false;
    std::vector<std::string> sectionIndexTitles_;
};
