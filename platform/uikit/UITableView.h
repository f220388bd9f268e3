#pragma once

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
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
};

enum class UITableViewStyle { Plain, Grouped };

// A scrolling list of cells in sections. Headless, every row is built on reload and laid out
// from top to bottom, so every row counts as visible.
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

    // Asks the data source again and rebuilds every row; the selection is cleared.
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
    long numberOfSections() const { return static_cast<long>(rowCounts_.size()); }
    long numberOfRowsInSection(long section) const;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell) const;
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::shared_ptr<UIView> headerViewForSection(long section) const;

    std::optional<NSIndexPath> indexPathForSelectedRow() const { return selectedRow_; }
    void selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    // A tap of the user on the row: selects it and tells the delegate, then triggers the cell's
    // selection segue on the controller whose view holds the table.
    void selectRowByUser(const NSIndexPath& indexPath);

    // "index A B C" when the table has an index.
    ScreenText screenText() const override;

private:
    void clearRows();
    std::shared_ptr<UIViewController> owningViewController() const;

    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> tableDelegate_;
    UITableViewStyle style_ = UITableViewStyle::Plain;
    CGFloat rowHeight_ = UITableViewCell::kDefaultHeight;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    std::vector<long> rowCounts_;
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> cells_;
    std::map<long, std::shared_ptr<UIView>> headers_;
    std::multimap<std::string, std::shared_ptr<UITableViewCell>> reusableCells_;
    std::map<std::string, CellPrototype> prototypes_;
    std::optional<NSIndexPath> selectedRow_;
    std::vector<std::string> sectionIndexTitles_;
};
