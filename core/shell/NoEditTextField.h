#pragma once

#include "platform/uikit/UITextField.h"

// A text field whose content must be typed: its edit menu offers no paste and no selection.
class NoEditTextField : public UITextField {
public:
    bool canPerformAction(const std::string& action) const override;
};
