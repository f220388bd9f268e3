#pragma once

#include "platform/uikit/UITextField.h"

#include <cstdint>

// A maximum text length on any text field, kept while the user types or pastes.
namespace SUTextFieldCategory {

// Stores the maximum and makes the field cut its own text after each edit.
void setMaxLength(UITextField& field, std::int64_t maxLength);
// 0 when never set.
std::int64_t maxLength(const UITextField& field);
// The editing-changed reaction: a text longer than the maximum (in UTF-16 units) keeps its
// first units, never half a surrogate pair.
void onInnerTextChanged(UITextField& field);

}
