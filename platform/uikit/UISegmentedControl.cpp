/*
 * Keeps the segment titles and the selected index, and maps a lifted touch to one of the
 * equal-width segments. A touch selects that segment and sends value-changed only when the
 * selection actually changes. The screen text lists every title, marking the selected one and
 * whether the control is disabled.
 */
#include "platform/uikit/UISegmentedControl.h"

#include "platform/foundation/PrintableText.h"
#include "platform/uikit/UITouch.h"

#include <algorithm>

std::shared_ptr<UISegmentedControl> UISegmentedControl::createWithItems(std::vector<std::string> titles)
{
    auto control = UIView::create<UISegmentedControl>();
    control->titles_ = std::move(titles);
    return control;
}

std::string UISegmentedControl::titleForSegmentAtIndex(long index) const
{
    if (index < 0 || index >= numberOfSegments())
        return {};
    return titles_[static_cast<size_t>(index)];
}

void UISegmentedControl::setSelectedSegmentIndex(long index)
{
    // Any index outside 0 to count minus 1 becomes kNoSegment, so selected_ holds either a valid
    // index or none.
    selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
    setNeedsDisplay();
}

long UISegmentedControl::segmentAtPoint(CGPoint point) const
{
    auto width = bounds().size.width;
    if (titles_.empty() || width <= 0 || !pointInside(point))
        return kNoSegment;
    // Example: a width of 200 with 2 segments gives 100 per segment, so x 150 is segment 1; the
    // clamp keeps x exactly at the right edge inside the last segment.
    auto index = static_cast<long>(point.x / (width / static_cast<CGFloat>(titles_.size())));
    return std::clamp(index, 0L, numberOfSegments() - 1);
}

void UISegmentedControl::touchesEnded(const UITouch& touch)
{
    UIControl::touchesEnded(touch);
    if (!isEnabled())
        return;
    auto index = segmentAtPoint(touch.locationInView(this));
    // A tap on the segment that is already selected sends nothing.
    if (index == kNoSegment || index == selected_)
        return;
    setSelectedSegmentIndex(index);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

UIView::ScreenText UISegmentedControl::screenText() const
{
    std::string line = "segments";
    for (long index = 0; index < numberOfSegments(); ++index) {
        line += " " + kovaline::quotedText(titles_[static_cast<size_t>(index)]);
        if (index == selected_)
            line += " selected";
    }
    if (!isEnabled())
        line += " disabled";
    return { line, false };
}
