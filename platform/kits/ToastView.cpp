/*
 * Builds a toast as wide as the host less its margins, with a label as tall as its wrapped text,
 * and schedules its removal. The timer id is kept so that an early hide can cancel it.
 */
#include "platform/kits/ToastView.h"

#include "platform/foundation/NSRunLoop.h"

#include <algorithm>

namespace kovaline {
namespace {

constexpr CGFloat kMargin = 20;
constexpr CGFloat kPadding = 10;
constexpr CGFloat kBottomGap = 100;
constexpr CGFloat kCornerRadius = 5;
constexpr CGFloat kFontSize = 15;

}

std::shared_ptr<ToastView> ToastView::showInView(const std::shared_ptr<UIView>& host, const std::string& text, double seconds)
{
    if (!host)
        return nullptr;
    CGRect bounds = host->bounds();
    CGFloat width = std::max<CGFloat>(bounds.size.width - 2 * kMargin, 0);
    auto label = UIView::create<UILabel>(CGRectMake(kPadding, kPadding, std::max<CGFloat>(width - 2 * kPadding, 0), 0));
    label->setFont(UIFont::systemFontOfSize(kFontSize));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setText(text);
    // Example: a 320 by 480 host gives a 280-wide toast and a 260-wide label. With 18 points of
    // text, the toast is 38 high at y = 342.
    CGSize fitted = label->sizeThatFits(CGSizeMake(label->frame().size.width, bounds.size.height));
    label->setFrame(CGRectMake(kPadding, kPadding, label->frame().size.width, fitted.height));

    CGFloat height = fitted.height + 2 * kPadding;
    auto toast = UIView::create<ToastView>(
        CGRectMake(kMargin, std::max<CGFloat>(bounds.size.height - kBottomGap - height, 0), width, height));
    toast->setAccessibilityIdentifier(kIdentifier);
    toast->setUserInteractionEnabled(false);
    toast->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
    toast->layer()->setCornerRadius(kCornerRadius);
    toast->addSubview(label);
    toast->label_ = label;
    host->addSubview(toast);

    std::weak_ptr<ToastView> weak = toast;
    toast->pendingHide_ = NSRunLoop::mainRunLoop().schedule(seconds, [weak] {
        if (auto shown = weak.lock()) {
            // The id is cleared first so that hide does not cancel the very timer that is running
            // it.
            shown->pendingHide_ = 0;
            shown->hide();
        }
    });
    return toast;
}

void ToastView::hide()
{
    // Zero means no timer is pending, so a second hide only removes the view again.
    if (pendingHide_)
        NSRunLoop::mainRunLoop().cancel(pendingHide_);
    pendingHide_ = 0;
    removeFromSuperview();
}

}
