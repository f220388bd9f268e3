/*
 * Gives custom views a one-time onUiInit, through initBaseUi, on creation in code, wake from a nib
 * or first layout, then calls onUiLayout on each layout and onUiLayoutWithFrameChanged when the
 * bounds differ from lastRect_.
 */
#include "shared_utils/ui/SUBaseView.h"

void SUBaseView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    initBaseUi();
}

void SUBaseView::initWithCoder(const CGRect& frame)
{
    UIView::initWithCoder(frame);
    setLastRect(bounds());
}

void SUBaseView::awakeFromNib()
{
    UIView::awakeFromNib();
    initBaseUi();
}

void SUBaseView::initBaseUi()
{
    if (isUiLoaded_)
        return;
    setLastRect(bounds());
    isUiLoaded_ = true;
    onUiInit();
}

void SUBaseView::layoutSubviews()
{
    UIView::layoutSubviews();
    initBaseUi();
    onUiLayout();
    // The first layout changes nothing when the bounds still match those stored at set-up.
    if (bounds() != lastRect()) {
        setLastRect(bounds());
        onUiLayoutWithFrameChanged();
    }
}

CGRect SUBaseView::lastRect() const
{
    std::lock_guard lock(lastRectMutex_);
    return lastRect_;
}

void SUBaseView::setLastRect(const CGRect& rect)
{
    std::lock_guard lock(lastRectMutex_);
    lastRect_ = rect;
}
