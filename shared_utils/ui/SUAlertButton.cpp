/*
 * Builds an alert button whose title and detail labels are made when a non-empty text arrives and
 * removed when it is empty. setItem feeds both texts in; every change of text or selection goes
 * through applyLook, which recolours the texts and the background. A touch selects the button
 * until it ends.
 */
#include "shared_utils/ui/SUAlertButton.h"

namespace {

constexpr CGFloat kButtonCornerRadius = 6;
constexpr CGFloat kBorderWidth = 0.5;
constexpr CGFloat kButtonTitleFontSize = 16;
constexpr CGFloat kDetailFontSize = 14;
constexpr CGFloat kDetailGap = 2;
constexpr CGFloat kDetailShortening = 5;
constexpr CGFloat kTitleLengthening = 5;

std::shared_ptr<UILabel> makeLabel(const CGRect& frame, const UIFont& font)
{
    auto label = UIView::create<UILabel>(frame);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(font);
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    return label;
}

}

void SUAlertButton::initWithFrame(const CGRect& frame)
{
    UIControl::initWithFrame(frame);
    // The white set here is later replaced by normalBackgroundColor_ once applyLook runs.
    layer()->setCornerRadius(kButtonCornerRadius);
    setBackgroundColor(UIColor::whiteColor());
    layer()->setBorderColor(UIColor::darkGrayColor());
    layer()->setBorderWidth(kBorderWidth);
}

void SUAlertButton::setItem(const std::shared_ptr<SUAlertItem>& item)
{
    // The same pointer, or an item with equal texts, keeps the labels as they are.
    if (item == item_ || (item && item_ && item->isEqual(*item_)))
        return;
    item_ = item;
    setTitle(item_ ? item_->title() : std::nullopt);
    setDetail(item_ ? item_->detail() : std::nullopt);
}

void SUAlertButton::setTitle(const std::optional<std::string>& title)
{
    // Removing the label as well as releasing it keeps no stale text on screen.
    if (!title || title->empty()) {
        if (titleLabel_)
            titleLabel_->removeFromSuperview();
        titleLabel_.reset();
        return;
    }
    if (!titleLabel_) {
        titleLabel_ = makeLabel(bounds(), UIFont::boldSystemFontOfSize(kButtonTitleFontSize));
        addSubview(titleLabel_);
    }
    titleLabel_->setText(title);
    applyLook();
}

void SUAlertButton::setDetail(const std::optional<std::string>& detail)
{
    if (!detail || detail->empty()) {
        if (detailLabel_)
            detailLabel_->removeFromSuperview();
        detailLabel_.reset();
        return;
    }
    // The detail fills the lower half and the title is cut to the upper half plus 5; on a 44-point
    // button the detail starts at y 24 with height 17 and the title gets height 27.
    const CGSize size = bounds().size;
    if (!detailLabel_) {
        detailLabel_ = makeLabel(CGRectMake(0, size.height / 2 + kDetailGap, size.width, size.height / 2 - kDetailShortening),
            UIFont::systemFontOfSize(kDetailFontSize));
        addSubview(detailLabel_);
    }
    if (titleLabel_)
        titleLabel_->setFrame(CGRectMake(0, 0, size.width, size.height / 2 + kTitleLengthening));
    detailLabel_->setText(detail);
    applyLook();
}

void SUAlertButton::setSelected(bool selected)
{
    UIControl::setSelected(selected);
    applyLook();
}

void SUAlertButton::applyLook()
{
    const bool selected = isSelected();
    if (titleLabel_)
        titleLabel_->setTextColor(selected ? UIColor::whiteColor() : UIColor::blackColor());
    if (detailLabel_)
        detailLabel_->setTextColor(selected ? UIColor::whiteColor() : UIColor::grayColor());
    // The background follows the selection, so a custom colour set on the button is overwritten on
    // the next change.
    setBackgroundColor(selected ? selectBackgroundColor_ : normalBackgroundColor_);
}

void SUAlertButton::touchDown()
{
    UIControl::touchDown();
    setSelected(true);
}

// Deselects whether or not the touch ended inside.
void SUAlertButton::touchUp(bool inside)
{
    UIControl::touchUp(inside);
    setSelected(false);
}
