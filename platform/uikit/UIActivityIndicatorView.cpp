/*
 * An activity indicator that is square, sized by its style, ignores touches and starts hidden. It
 * shows while animating.
 */
#include "platform/uikit/UIActivityIndicatorView.h"

namespace {

constexpr CGFloat kLargeSide = 37;
constexpr CGFloat kSmallSide = 20;

}

std::shared_ptr<UIActivityIndicatorView> UIActivityIndicatorView::createWithStyle(UIActivityIndicatorViewStyle style)
{
    // Only WhiteLarge gets a 37-point side; every other style gets 20.
    CGFloat side = style == UIActivityIndicatorViewStyle::WhiteLarge ? kLargeSide : kSmallSide;
    auto indicator = UIView::create<UIActivityIndicatorView>(CGRectMake(0, 0, side, side));
    indicator->style_ = style;
    indicator->setUserInteractionEnabled(false);
    indicator->setHidden(true);
    return indicator;
}

void UIActivityIndicatorView::startAnimating()
{
    animating_ = true;
    setHidden(false);
}

void UIActivityIndicatorView::stopAnimating()
{
    animating_ = false;
    // With hidesWhenStopped off, the indicator stays visible after stopping.
    if (hidesWhenStopped_)
        setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    // Turning hiding on while stopped hides the indicator at once; turning it off shows the
    // indicator even when stopped.
    setHidden(hides && !animating_);
}

CGSize UIActivityIndicatorView::sizeThatFits(CGSize) const
{
    CGFloat side = style_ == UIActivityIndicatorViewStyle::WhiteLarge ? kLargeSide : kSmallSide;
    return { side, side };
}

UIView::ScreenText UIActivityIndicatorView::screenText() const
{
    // The text is "busy" only while animating, and empty otherwise.
    return { animating_ ? "busy" : "", false };
}
