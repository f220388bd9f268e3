/*
 * Stores the date a user picks and reports it as value-changed, and labels the picker for
 * accessibility with its date when no label was set.
 */
#include "platform/uikit/UIDatePicker.h"

#include "platform/foundation/NSDateFormatter.h"

UIDatePicker::UIDatePicker()
    : date_(NSDate::date()), locale_(NSLocale::currentLocale())
{
}

void UIDatePicker::pickDateByUser(const NSDate& date)
{
    // A disabled picker ignores the pick: the date stays and no event is sent.
    if (!isEnabled())
        return;
    // Keeps a strong reference to the picker while its actions run.
    auto self = sharedView();
    date_ = date;
    sendActionsForControlEvents(UIControlEventValueChanged);
}

std::optional<std::string> UIDatePicker::accessibilityLabel() const
{
    if (auto explicitLabel = UIView::accessibilityLabel())
        return explicitLabel;
    NSDateFormatter formatter;
    formatter.setDateFormat("yyyy-MM-dd HH:mm");
    return formatter.stringFromDate(date_);
}
