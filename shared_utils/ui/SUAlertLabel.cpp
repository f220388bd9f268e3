/*
 * Sizes an alert description label to its text: the frame's width is fixed once at creation, and
 * each new text recomputes only the height.
 */
#include "shared_utils/ui/SUAlertLabel.h"

#include <limits>

void SUAlertLabel::initWithFrame(const CGRect& frame)
{
    UILabel::initWithFrame(frame);
    maxWidth_ = static_cast<float>(frame.size.width);
    setNumberOfLines(0);
    setBackgroundColor(UIColor::clearColor());
}

void SUAlertLabel::setText(std::optional<std::string> text)
{
    // An unchanged text skips the remeasure.
    if (text == this->text())
        return;
    UILabel::setText(std::move(text));
    CGSize fitted = sizeThatFits(CGSizeMake(maxWidth_, std::numeric_limits<CGFloat>::max()));
    CGRect current = frame();
    setFrame(CGRectMake(current.origin.x, current.origin.y, maxWidth_, fitted.height));
}
