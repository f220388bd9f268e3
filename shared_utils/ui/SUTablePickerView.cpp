/*
 * Shows a single-section picker table that lists JSON items as text and marks the selected row
 * with a checkmark, optionally below a row of Cancel, Clear and Done buttons. setViewType builds
 * or removes the buttons and frames the table, and the view serves as its own data source and
 * table delegate. In list-only mode a row tap reports the choice to the delegate at once. With
 * buttons, only Done reports the choice, while Cancel and Clear report their own events.
 */
#include "shared_utils/ui/SUTablePickerView.h"

#include "platform/uikit/UILabel.h"

namespace {

// The two view types: the list alone, or the list placed 75 points below a 60-high row of buttons.
constexpr std::int32_t kListAlone = 0;
constexpr std::int32_t kListWithButtons = 1;
constexpr CGFloat kButtonWidth = 100;
constexpr CGFloat kButtonHeight = 60;
constexpr CGFloat kListTopBelowButtons = 75;
constexpr const char* kCancelTitle = "取消";
constexpr const char* kClearTitle = "清除选择";
constexpr const char* kDoneTitle = "确定";
constexpr const char* kCellIdentifier = "table_picker_cell";

}

void SUTablePickerView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    // -1 matches no row, so nothing is checked until a row is chosen.
    selIndex_ = -1;
    setViewType(viewType_);
}

void SUTablePickerView::setViewType(std::int32_t type)
{
    viewType_ = type;
    const CGFloat width = bounds().size.width;
    // The buttons are rebuilt on every call and placed from the current width: a width of 320 puts
    // Clear at x 110 and Done at x 220.
    removeButtons();
    if (type == kListWithButtons) {
        btnCancel_ = makeButton(CGRectMake(0, 0, kButtonWidth, kButtonHeight), kCancelTitle, &SUTablePickerView::onCancelClicked);
        btnClear_ = makeButton(CGRectMake((width - kButtonWidth) / 2, 0, kButtonWidth, kButtonHeight), kClearTitle, &SUTablePickerView::onClearClicked);
        btnDone_ = makeButton(CGRectMake(width - kButtonWidth, 0, kButtonWidth, kButtonHeight), kDoneTitle, &SUTablePickerView::onDoneClicked);
    }
    const CGFloat top = type == kListWithButtons ? kListTopBelowButtons : 0;
    const CGRect listFrame = CGRectMake(0, top, width, bounds().size.height - top);
    // The table is made once; later calls only reframe it.
    if (dataView_) {
        dataView_->setFrame(listFrame);
        return;
    }
    dataView_ = UIView::create<UITableView>(listFrame);
    auto self = sharedAs<SUTablePickerView>();
    dataView_->setDataSource(self);
    dataView_->setTableDelegate(self);
    addSubview(dataView_);
}

std::shared_ptr<UIButton> SUTablePickerView::makeButton(const CGRect& frame, const char* title,
    void (SUTablePickerView::*action)(UIControl&))
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::blueColor(), UIControlStateNormal);
    button->addTarget(sharedAs<SUTablePickerView>(), action, UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

void SUTablePickerView::removeButtons()
{
    for (auto* button : { &btnCancel_, &btnClear_, &btnDone_ }) {
        if (*button)
            (*button)->removeFromSuperview();
        // Reset, so that setClearButtonTitle does nothing in list-only mode.
        button->reset();
    }
}

void SUTablePickerView::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    // Needs dataView_, which setViewType creates during initWithFrame.
    dataView_->reloadData();
}

void SUTablePickerView::setData(std::vector<nlohmann::json> data)
{
    data_ = std::move(data);
    dataView_->reloadData();
}

void SUTablePickerView::setSelectedIndex(std::int32_t index)
{
    selIndex_ = index;
    dataView_->reloadData();
}

void SUTablePickerView::setClearButtonTitle(const std::optional<std::string>& title)
{
    if (btnClear_)
        btnClear_->setTitle(title, UIControlStateNormal);
}

void SUTablePickerView::reportDone()
{
    if (auto delegate = delegate_.lock())
        delegate->tablePickerDidSelectIndex(*this, selIndex_);
}

void SUTablePickerView::onDoneClicked(UIControl&)
{
    reportDone();
}

void SUTablePickerView::onCancelClicked(UIControl&)
{
    if (auto delegate = delegate_.lock())
        delegate->tablePickerDidCancel(*this);
}

void SUTablePickerView::onClearClicked(UIControl&)
{
    if (auto delegate = delegate_.lock())
        delegate->tablePickerDidClear(*this);
}

long SUTablePickerView::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(data_.size());
}

std::optional<std::string> SUTablePickerView::tableViewTitleForHeaderInSection(UITableView&, long)
{
    return title_;
}

std::shared_ptr<UIView> SUTablePickerView::tableViewViewForHeaderInSection(UITableView&, long)
{
    auto header = UIView::create<UILabel>();
    header->setText(title_);
    return header;
}

std::shared_ptr<UITableViewCell> SUTablePickerView::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // A new cell gets a label that is inset 15 points on each side and resizes with the cell; a
    // reused cell keeps the label it has.
    if (!cell) {
        cell = UITableViewCell::create(UITableViewCellStyle::Default, kCellIdentifier);
        // The row's text spans the row, inset as the system's rows are.
        auto content = cell->contentView()->bounds();
        cell->textLabel()->setFrame(CGRectInset(content, 15, 0));
        cell->textLabel()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    }
    // The text and checkmark are set on every call because a reused cell carries the previous
    // row's state.
    cell->textLabel()->setText(descriptionOf(data_.at(static_cast<std::size_t>(indexPath.row))));
    cell->setAccessoryType(indexPath.row == selIndex_ ? UITableViewCellAccessoryType::Checkmark : UITableViewCellAccessoryType::None);
    return cell;
}

void SUTablePickerView::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (auto cell = tableView.cellForRowAtIndexPath(indexPath))
        cell->setAccessoryType(UITableViewCellAccessoryType::Checkmark);
    // The old row is unchecked only when it is a real item and differs from the tapped row. A row
    // that is off screen returns no cell, and cellForRow sets its checkmark when it comes back.
    const bool previousIsAnItem = selIndex_ >= 0 && selIndex_ < static_cast<std::int64_t>(data_.size());
    if (previousIsAnItem && selIndex_ != indexPath.row) {
        if (auto previous = tableView.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<long>(selIndex_), 0)))
            previous->setAccessoryType(UITableViewCellAccessoryType::None);
    }
    selIndex_ = indexPath.row;
    // With buttons, the choice waits for Done.
    if (viewType_ == kListAlone)
        reportDone();
}

std::string SUTablePickerView::descriptionOf(const nlohmann::json& item)
{
    // Strings show without quotes, null shows as <null> and booleans as 1 or 0. Anything else
    // shows as compact JSON, with invalid UTF-8 replaced.
    if (item.is_string())
        return item.get<std::string>();
    if (item.is_null())
        return "<null>";
    if (item.is_boolean())
        return item.get<bool>() ? "1" : "0";
    return item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
