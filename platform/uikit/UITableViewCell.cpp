#include "platform/uikit/UITableViewCell.h"

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITouch.h"

#include <fmt/format.h>

void UITableViewCell::initWithStyle(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
{
    UIView::initWithFrame(CGRectMake(0, 0, 320, kDefaultHeight));
    style_ = style;
    reuseIdentifier_ = std::move(reuseIdentifier);
    installContent();
}

void UITableViewCell::initWithCoder(const CGRect& frame)
{
    UIView::initWithCoder(frame);
    installContent();
}

void UITableViewCell::installContent()
{
    if (contentView_)
        return;
    contentView_ = UIView::create(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    imageView_ = UIView::create<UIImageView>();
    textLabel_ = UIView::create<UILabel>();
    detailTextLabel_ = UIView::create<UILabel>();
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    contentView_->addSubview(detailTextLabel_);
    addSubview(contentView_);
}

void UITableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    setNeedsDisplay();
}

void UITableViewCell::touchesEnded(const UITouch& touch)
{
    auto table = std::dynamic_pointer_cast<UITableView>(superview());
    // A finger that dragged the table lets go of the table, not of the row.
    if (table && table->isDragging()) {
        UIView::touchesEnded(touch);
        return;
    }
    if (!table || !pointInside(touch.locationInView(this)))
        return;
    if (auto indexPath = table->indexPathForCell(*this))
        table->selectRowByUser(*indexPath);
}

UIView::ScreenText UITableViewCell::screenText() const
{
    auto table = std::dynamic_pointer_cast<UITableView>(superview());
    auto indexPath = table ? table->indexPathForCell(*this) : std::nullopt;
    if (!indexPath)
        return UIView::screenText();
    return { fmt::format("row {}.{}{}", indexPath->section, indexPath->row, selected_ ? " selected" : "") };
}
