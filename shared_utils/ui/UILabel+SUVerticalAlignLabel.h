#pragma once

#include "platform/uikit/UILabel.h"

#include <cstdint>

// Moves a label's text to its top or bottom by filling the free lines with blank lines.
namespace SUVerticalAlignLabel {

// The text is trimmed; with `top`, one "\n " per free line is appended.
void setAlignTop(UILabel& label, bool top);
// The text is trimmed; with `bottom`, one " \n" per free line is put in front.
void setAlignBottom(UILabel& label, bool bottom);
// How many more lines of the label's font fit below the wrapped text, cut towards zero.
std::int32_t getStringSize(const UILabel& label);

}
