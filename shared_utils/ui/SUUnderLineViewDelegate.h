#pragma once

#include "platform/foundation/NSRange.h"

#include <string>

class SUUnderLineView;

// Told when a tap ends on an underlined substring of a SUUnderLineView.
class SUUnderLineViewDelegate {
public:
    virtual ~SUUnderLineViewDelegate() = default;

    virtual void underLineViewDidTouchUpInsiderForText(SUUnderLineView&, const std::string&, NSRange) { }
};
