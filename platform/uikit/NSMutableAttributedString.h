#pragma once

#include "platform/uikit/NSAttributedString.h"

// An attributed text whose attributes can be added range by range.
class NSMutableAttributedString : public NSAttributedString {
public:
    using NSAttributedString::NSAttributedString;

    // Sets the given attributes over the range (cut to the text), keeping the others.
    void addAttributes(const Attributes& attributes, NSRange range);
};
