/*
 * Keeps one badge per view through two associated values: a weak reference to the badge view, and
 * an optional stored origin. setBadge builds the badge lazily through makeBadge, sizes it by the
 * count and writes its text. badge reads the count back by parsing that text, so the text is the
 * only stored count. The reference only counts while the badge is still a subview of this view.
 */
#include "shared_utils/ui/UIView+SUBadge.h"

#include <cctype>
#include <cstdint>
#include <fmt/format.h>

namespace SUBadge {
namespace {

// Two separate objects, so their addresses serve as two distinct association keys.
const char kBadgeViewKey = 0;
const char kBadgePositionKey = 0;

constexpr CGFloat kBadgeSide = 22;
constexpr CGFloat kWideBadgeWidth = 30;
constexpr CGFloat kRightInset = 11;
constexpr CGFloat kAboveTop = 5.5;
constexpr std::int64_t kLargestShownCount = 99;
constexpr const char* kOverflowText = "99+";

UIColor ringColor()
{
    return UIColor::colorWithRed(249.0 / 255, 181.0 / 255, 122.0 / 255, 1);
}

// The leading integer of the text, as a number text reads; 0 when it has none.
std::int64_t integerValue(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    std::int64_t value = 0;
    // Reading stops at the first non-digit, so "99+" gives 99. It also stops once the value
    // reaches INT64_MAX / 10, which keeps value * 10 from overflowing.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value < INT64_MAX / 10; ++at)
        value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

std::shared_ptr<SUBadgeView> makeBadge(UIView& view)
{
    auto badge = UIView::create<SUBadgeView>(badgeViewFrame(view));
    badge->setShine(false);
    badge->setShadowColor(ringColor());
    badge->setTextColor(ringColor());
    badge->setBorderColor(ringColor());
    badge->setBadgeColor(UIColor::clearColor());
    // Flexible left and bottom margins keep the badge pinned to the top-right corner when the view
    // resizes.
    badge->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleBottomMargin);
    view.addSubview(badge);
    // Registered here so that the next badgeView call finds it.
    setBadgeView(view, badge);
    return badge;
}

}

std::shared_ptr<SUBadgeView> badgeView(const UIView& view)
{
    auto reference = view.associated<std::weak_ptr<SUBadgeView>>(&kBadgeViewKey);
    auto badge = reference ? reference->lock() : nullptr;
    // A badge that was removed, or moved under another superview, counts as absent.
    return badge && badge->superview().get() == &view ? badge : nullptr;
}

void setBadgeView(UIView& view, const std::shared_ptr<SUBadgeView>& badgeView)
{
    // Only a weak reference is stored; the subview list is what keeps the badge alive.
    view.setAssociatedObject(&kBadgeViewKey, badgeView ? std::make_shared<std::weak_ptr<SUBadgeView>>(badgeView) : nullptr);
}

std::int64_t badge(const UIView& view)
{
    auto badge = badgeView(view);
    return badge && badge->text() ? integerValue(*badge->text()) : 0;
}

void setBadge(UIView& view, std::int64_t n)
{
    // Nothing changes when the badge already reads n, including when no badge exists and n is 0.
    if (n == badge(view))
        return;
    auto current = badgeView(view);
    if (n <= 0) {
        if (current)
            current->removeFromSuperview();
        setBadgeView(view, nullptr);
        return;
    }
    if (!current)
        current = makeBadge(view);
    CGRect frame = current->frame();
    // Up to 99 the badge stays 22 wide and shows the number. Above 99 it widens to 30 from the
    // same origin and reads "99+"; for example, 120 shows "99+" at width 30.
    const bool fits = n <= kLargestShownCount;
    frame.size.width = fits ? kBadgeSide : kWideBadgeWidth;
    current->setFrame(frame);
    current->setText(fits ? fmt::format("{}", n) : kOverflowText);
}

CGRect badgeViewFrame(const UIView& view)
{
    auto stored = view.associated<CGPoint>(&kBadgePositionKey);
    // Without a stored position, a 100-wide view puts the badge's origin at (89, -5.5), so the
    // badge overhangs the top-right corner.
    CGPoint origin = stored ? *stored : CGPointMake(view.bounds().size.width - kRightInset, -kAboveTop);
    return CGRectMake(origin.x, origin.y, kBadgeSide, kBadgeSide);
}

CGPoint badgePostion(const UIView& view)
{
    auto badge = badgeView(view);
    return badge ? badge->frame().origin : CGPointZero;
}

void setBadgePostion(UIView& view, CGPoint position)
{
    // Stored first, so a badge created later by makeBadge starts here too.
    view.setAssociatedObject(&kBadgePositionKey, std::make_shared<CGPoint>(position));
    if (auto badge = badgeView(view)) {
        CGRect frame = badge->frame();
        frame.origin = position;
        badge->setFrame(frame);
    }
}

void bringBedgeToFront(UIView& view)
{
    if (auto badge = badgeView(view))
        view.bringSubviewToFront(badge);
}

}
