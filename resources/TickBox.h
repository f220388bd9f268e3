#pragma once

#include "platform/uikit/UIImageView.h"

namespace kovaline {

// A tick box drawn by an image view: its highlighted image is the tick. The screen text says
// whether it is ticked rather than which image it shows.
class TickBox : public UIImageView {
public:
    ScreenText screenText() const override;
};

}
