/*
 * Builds a table cell's content view with an image view and two labels, places whichever of them
 * are still unplaced as the cell's style has them, and turns a lifted finger into a row choice on
 * the enclosing table. installContent runs from both init paths. layoutSubviews reads the views it
 * creates, so one of the init methods must run first.
 */
#include "platform/uikit/UITableViewCell.h"

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITouch.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr CGFloat kContentMargin = 15;
// The part of a subtitle cell's height that its title takes; the subtitle has the rest.
constexpr CGFloat kSubtitleTextShare = 0.55;

}

void UITableViewCell::initWithStyle(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
{
    // A new cell starts 320 by 44, and the table gives it its row's frame later.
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
    // Returns once the views exist, so a second init call does not add a second set.
    if (contentView_)
        return;
    contentView_ = UIView::create(bounds());
    // The content view follows the cell's size.
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    imageView_ = UIView::create<UIImageView>();
    textLabel_ = UIView::create<UILabel>();
    detailTextLabel_ = UIView::create<UILabel>();
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    contentView_->addSubview(detailTextLabel_);
    addSubview(contentView_);
}

void UITableViewCell::layoutSubviews()
{
    UIView::layoutSubviews();
    CGRect content = contentView_->bounds();
    CGFloat height = content.size.height;
    auto place = [](UIView& view, CGRect frame) {
        if (CGRectIsEmpty(view.frame()))
            view.setFrame(frame);
    };
    CGFloat x = kContentMargin;
    if (imageView_->image()) {
        place(*imageView_, CGRectMake(x, 0, height, height));
        // Example: content 320 by 44 with an image: the image spans x 15 to 59, the text starts at
        // 74 and gets 320 - 74 - 15 = 231 points.
        x += height + kContentMargin;
    }
    CGFloat width = std::max<CGFloat>(0, content.size.width - x - kContentMargin);
    switch (style_) {
    case UITableViewCellStyle::Default:
        place(*textLabel_, CGRectMake(x, 0, width, height));
        break;
    case UITableViewCellStyle::Value1:
    case UITableViewCellStyle::Value2:
        place(*textLabel_, CGRectMake(x, 0, width / 2, height));
        place(*detailTextLabel_, CGRectMake(x + width / 2, 0, width / 2, height));
        break;
    case UITableViewCellStyle::Subtitle:
        // With a height of 44, the title gets 24.2 points and the subtitle the 19.8 below it.
        place(*textLabel_, CGRectMake(x, 0, width, height * kSubtitleTextShare));
        place(*detailTextLabel_, CGRectMake(x, height * kSubtitleTextShare, width, height * (1 - kSubtitleTextShare)));
        break;
    }
}

void UITableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    setNeedsDisplay();
}

void UITableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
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
    // A finger lifted outside the cell, or on a cell whose superview is not a table, does nothing.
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
    // Example: the third row of section 0, selected, reads "row 0.2 selected".
    return { fmt::format("row {}.{}{}", indexPath->section, indexPath->row, selected_ ? " selected" : "") };
}
