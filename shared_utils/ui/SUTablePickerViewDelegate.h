#pragma once

#include <cstdint>

class SUTablePickerView;

// Hears the list panel's choice and its buttons; every call is optional.
class SUTablePickerViewDelegate {
public:
    virtual ~SUTablePickerViewDelegate() = default;
    // The chosen row, −1 when none was chosen.
    virtual void tablePickerDidSelectIndex(SUTablePickerView&, std::int64_t) { }
    virtual void tablePickerDidCancel(SUTablePickerView&) { }
    virtual void tablePickerDidClear(SUTablePickerView&) { }
};
