#pragma once

#include "platform/foundation/NSDate.h"

// Hears the date panel's three buttons; every call is optional.
class SUDatePickerViewDelegate {
public:
    virtual ~SUDatePickerViewDelegate() = default;
    virtual void datePickerDidSelectDate(const NSDate&) { }
    virtual void datePickerDidCancel() { }
    virtual void datePickerDidClear() { }
};
