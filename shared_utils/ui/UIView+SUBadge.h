#pragma once

#include "platform/uikit/UIView.h"
#include "shared_utils/ui/SUBadgeView.h"

#include <cstdint>
#include <memory>

// A count badge at the top-right corner of any view: 0 or less hides it, above 99 reads
// "99+". The view's subviews own the badge; the view only refers to it, so a badge removed by
// other means is simply gone.
//
//   SUBadge::setBadge(*tabButton, unread);
namespace SUBadge {

// The number the badge reads ("99+" reads 99); 0 without a badge.
std::int64_t badge(const UIView& view);
// Shows n on the badge, making a hollow orange ring on first use; 0 or less removes it.
void setBadge(UIView& view, std::int64_t n);
// Where a new badge goes: the stored position, else 11 points in from the right edge and
// 5.5 above the top; 22 × 22.
CGRect badgeViewFrame(const UIView& view);
// The badge's origin; (0, 0) without a badge.
CGPoint badgePostion(const UIView& view);
// Stores the position for badges made later and moves the current one there.
void setBadgePostion(UIView& view, CGPoint position);
void bringBedgeToFront(UIView& view);
std::shared_ptr<SUBadgeView> badgeView(const UIView& view);
void setBadgeView(UIView& view, const std::shared_ptr<SUBadgeView>& badgeView);

}
