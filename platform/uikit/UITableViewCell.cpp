#include "platform/uikit/UITableViewCell.h"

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
