/*
 * Adds a grey placeholder label to a text view. The label is hidden whenever the text is non-empty
 * and placed within the bounds by an inset and a vertical alignment.
 */
#include "shared_utils/ui/SUTextView.h"

#include "platform/foundation/NSNotificationCenter.h"

namespace {

constexpr double kDefaultInterval = 10;
constexpr CGFloat kAlignmentShift = 20;

enum PlaceholderAlignment : std::int64_t { kAlignTop = 0, kAlignBottom = 1, kAlignShiftedTop = 2 };

}

SUTextView::~SUTextView()
{
    // This removes the text-change observation added in initView.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void SUTextView::initWithFrame(const CGRect& frame)
{
    UITextView::initWithFrame(frame);
    initView();
}

void SUTextView::initWithCoder(const CGRect& frame)
{
    UITextView::initWithCoder(frame);
    initView();
}

void SUTextView::initView()
{
    // The closure captures the view weakly, so the notification center does not keep it alive.
    std::weak_ptr<SUTextView> weakSelf = sharedAs<SUTextView>();
    NSNotificationCenter::defaultCenter()->addObserver(shared_from_this(), UITextViewTextDidChangeNotification,
        [weakSelf](const NSNotification&) {
            if (auto self = weakSelf.lock())
                self->textChanged();
        });
    // The interval is set before placePlaceholder so that the first placement uses the inset.
    placeholderInterval_ = kDefaultInterval;
    placeholderLabel_ = UIView::create<UILabel>(bounds());
    placeholderLabel_->setNumberOfLines(0);
    placeholderLabel_->setUserInteractionEnabled(false);
    placeholderLabel_->setTextColor(UIColor::lightGrayColor());
    placeholderLabel_->setFont(font());
    placeholderLabel_->setText(placeholder_);
    addSubview(placeholderLabel_);
    setBackgroundColor(UIColor::clearColor());
    placePlaceholder();
}

void SUTextView::setText(std::string text)
{
    UITextView::setText(std::move(text));
    // Text set in code updates the label's visibility here too, not only through the notification.
    if (placeholderLabel_)
        placeholderLabel_->setHidden(!this->text().empty());
}

void SUTextView::setPlaceholder(std::optional<std::string> placeholder)
{
    placeholder_ = std::move(placeholder);
    if (placeholderLabel_)
        placeholderLabel_->setText(placeholder_);
}

void SUTextView::setPlaceholderInterval(double interval)
{
    placeholderInterval_ = interval;
    placePlaceholder();
}

void SUTextView::setPlaceholderVerticalAligenment(std::int64_t alignment)
{
    placeholderVerticalAligenment_ = alignment;
    placePlaceholder();
}

void SUTextView::layoutSubviews()
{
    UITextView::layoutSubviews();
    placePlaceholder();
}

void SUTextView::textChanged()
{
    placeholderLabel_->setHidden(!text().empty());
}

void SUTextView::placePlaceholder()
{
    if (!placeholderLabel_)
        return;
    CGRect area = bounds();
    const CGFloat inset = placeholderInterval_;
    // An inset is applied to an axis only when that axis is longer than twice the inset.
    if (area.size.width > 2 * inset) {
        area.origin.x += inset;
        area.size.width -= 2 * inset;
    }
    if (area.size.height > 2 * inset) {
        area.origin.y += inset;
        area.size.height -= 2 * inset;
    }
    switch (placeholderVerticalAligenment_) {
    case kAlignTop:
        placeholderLabel_->setFrame(area);
        break;
    case kAlignBottom:
        // Example: for bounds of 200×100 and an inset of 10, the area is (10,10,180,80). Here y
        // becomes 10+80−20=70 while the height stays 80. For alignment 2, y becomes 30.
        placeholderLabel_->setFrame(CGRectMake(area.origin.x, area.origin.y + area.size.height - kAlignmentShift, area.size.width, area.size.height));
        break;
    case kAlignShiftedTop:
        placeholderLabel_->setFrame(CGRectMake(area.origin.x, area.origin.y + kAlignmentShift, area.size.width, area.size.height));
        break;
    // Any other alignment leaves the label's frame as it was.
    default:
        break;
    }
}
