/*
 * Makes a view into a rounded card carried by an SUMaskView, which it creates and owns in
 * initWithFrame. Show and dismiss calls go to the mask after the weakly held delegate is told.
 * Until a colour is set, each draw paints a light gradient and forces a white background; a colour
 * set through setBackgroundColor is stored in bgColor_ and stops both.
 */
#include "shared_utils/ui/SUPopupCoverView.h"

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIScreen.h"

namespace {

constexpr CGFloat kCoverCornerRadius = 14;

}

void SUPopupCoverView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    hud_ = std::make_shared<SUMaskView>();
    // The mask holds the card only weakly and centres it on screen; the card must already be owned
    // by a shared_ptr for sharedAs.
    hud_->initWithContentView(sharedAs<UIView>());
}

void SUPopupCoverView::show()
{
    showViewAnimated(true);
}

void SUPopupCoverView::showWithoutAnimation()
{
    showViewAnimated(false);
}

void SUPopupCoverView::showViewAnimated(bool animated)
{
    // The delegate hears of the change before the mask starts to show.
    if (auto delegate = popupCoverDelegate_.lock())
        delegate->popupCoverViewWillAppear(*this);
    hud_->showViewAnimated(animated);
}

void SUPopupCoverView::dismissViewAnimated(bool animated)
{
    if (auto delegate = popupCoverDelegate_.lock())
        delegate->popupCoverViewWillDisappear(*this);
    hud_->dismissViewAnimated(animated);
}

void SUPopupCoverView::setTouchDissmissView(bool dismiss)
{
    hud_->setTouchDissmissView(dismiss);
}

void SUPopupCoverView::setBackgroundColor(std::optional<UIColor> color)
{
    bgColor_ = color;
    UIView::setBackgroundColor(std::move(color));
}

void SUPopupCoverView::drawRect(const CGRect& rect)
{
    UIView::drawRect(rect);
    if (!bgColor_) {
        if (auto context = UIGraphicsGetCurrentContext())
            setBGColor(*context);
        // Calls the base setter, since the override would store the colour in bgColor_ and stop
        // the gradient for good.
        if (backgroundColor() != UIColor::whiteColor())
            UIView::setBackgroundColor(UIColor::whiteColor());
    }
    // Set on each draw, so the clipping to the rounded corners stays in place.
    layer()->setCornerRadius(kCoverCornerRadius);
    layer()->setMasksToBounds(true);
}

void SUPopupCoverView::setBGColor(CGContext& context)
{
    CGGradient gradient { { { 0, UIColor::colorWithRed(1, 1, 1, 245.0 / 255) },
        { 1, UIColor::colorWithRed(236.0 / 255, 236.0 / 255, 231.0 / 255, 219.0 / 255) } } };
    // The gradient runs along the application frame's diagonal rather than the card's, and extends
    // past both ends, so the whole card is filled.
    CGSize frame = UIScreen::mainScreen().applicationFrame().size;
    context.drawLinearGradient(gradient, CGPointMake(0, 0), CGPointMake(frame.width, frame.height),
        kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation);
}
