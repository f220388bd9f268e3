#pragma once

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSLocale.h"
#include "platform/uikit/UIControl.h"

#include <optional>
#include <string>

enum class UIDatePickerMode { Time, Date, DateAndTime, CountDownTimer };

// The wheels a user spins to pick a date. Spinning them sends value-changed; setting the
// date in code sends nothing.
class UIDatePicker : public UIControl {
public:
    UIDatePicker();

    NSDate date() const { return date_; }
    void setDate(const NSDate& date) { date_ = date; }
    UIDatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(UIDatePickerMode mode) { mode_ = mode; }
    const NSLocale& locale() const { return locale_; }
    void setLocale(const NSLocale& locale) { locale_ = locale; }

    // What the user's spin does: the wheels stop at the date, then value-changed.
    void pickDateByUser(const NSDate& date);

    // The picked date as the wheels show it, "yyyy-MM-dd HH:mm".
    std::optional<std::string> accessibilityLabel() const override;

private:
    NSDate date_;
    UIDatePickerMode mode_ = UIDatePickerMode::DateAndTime;
    NSLocale locale_;
};
