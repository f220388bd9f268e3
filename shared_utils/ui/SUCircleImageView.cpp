/*
 * Makes the image view clip to its bounds and fill them with its image, then on each layout
 * squares the bounds and rounds the corners into a circle.
 */
#include "shared_utils/ui/SUCircleImageView.h"

#include <algorithm>

void SUCircleImageView::initWithFrame(const CGRect& frame)
{
    UIImageView::initWithFrame(frame);
    initBaseUi();
}

void SUCircleImageView::initWithCoder(const CGRect& frame)
{
    UIImageView::initWithCoder(frame);
    initBaseUi();
}

void SUCircleImageView::initBaseUi()
{
    setClipsToBounds(true);
    setContentMode(UIViewContentMode::ScaleAspectFill);
}

void SUCircleImageView::layoutSubviews()
{
    UIImageView::layoutSubviews();
    CGSize size = frame().size;
    CGFloat side = std::min(size.width, size.height);
    // The side is the frame's smaller dimension, so a 100×60 frame gives side 60, a bounds origin
    // of (20, 0) and a radius of 30.
    setBounds(CGRectMake((size.width - side) / 2, (size.height - side) / 2, side, side));
    layer()->setCornerRadius(side / 2);
}
