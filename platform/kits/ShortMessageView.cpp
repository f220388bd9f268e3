/*
 * Builds a message box sized to its text and centred horizontally near the bottom of the host. It
 * then schedules the box to fade and remove itself. Weak captures mean a message that has already
 * gone is simply skipped.
 */
#include "platform/kits/ShortMessageView.h"

#include "platform/foundation/NSRunLoop.h"

#include <algorithm>

namespace kovaline {
namespace {

constexpr CGFloat kMargin = 20;
constexpr CGFloat kPadding = 10;
constexpr CGFloat kBottomDistance = 80;
constexpr CGFloat kMessageCornerRadius = 6;
constexpr CGFloat kBackgroundAlpha = 0.8;
constexpr CGFloat kFontSize = 14;

}

std::shared_ptr<ShortMessageView> ShortMessageView::showInView(const std::shared_ptr<UIView>& host, const std::string& text)
{
    if (!host)
        return nullptr;
    CGRect bounds = host->bounds();
    // Example: a 320-wide host gives maxWidth 280, so the label may wrap within 260, and text that
    // fits in 100 yields a 120-wide box at x = 100.
    CGFloat maxWidth = std::max<CGFloat>(bounds.size.width - 2 * kMargin, 0);
    auto label = UIView::create<UILabel>();
    label->setFont(UIFont::systemFontOfSize(kFontSize));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setText(text);
    CGSize fitted = label->sizeThatFits(CGSizeMake(maxWidth - 2 * kPadding, bounds.size.height));
    CGSize box = CGSizeMake(std::min(fitted.width + 2 * kPadding, maxWidth), fitted.height + 2 * kPadding);
    label->setFrame(CGRectMake(kPadding, kPadding, box.width - 2 * kPadding, fitted.height));

    auto message = UIView::create<ShortMessageView>(CGRectMake((bounds.size.width - box.width) / 2,
        std::max<CGFloat>(bounds.size.height - kBottomDistance - box.height, 0), box.width, box.height));
    message->setUserInteractionEnabled(false);
    message->setBackgroundColor(UIColor::colorWithWhite(0, kBackgroundAlpha));
    message->layer()->setCornerRadius(kMessageCornerRadius);
    message->addSubview(label);
    message->label_ = label;
    host->addSubview(message);
    message->hideLater();
    return message;
}

void ShortMessageView::hideLater()
{
    std::weak_ptr<ShortMessageView> weakSelf = sharedAs<ShortMessageView>();
    // After kShownSeconds the alpha animates to zero over kFadeSeconds, and the completion removes
    // the view only if it still exists.
    NSRunLoop::mainRunLoop().schedule(kShownSeconds, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        UIView::animateWithDuration(kFadeSeconds, [&] { self->setAlpha(0); }, [weakSelf](bool) {
            if (auto message = weakSelf.lock())
                message->removeFromSuperview();
        });
    });
}

}
