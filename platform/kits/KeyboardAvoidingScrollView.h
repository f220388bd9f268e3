#pragma once

#include "platform/uikit/UIScrollView.h"

namespace kovaline {

// The scroll view that form screens are moved into so that the edited field stays above the
// keyboard. The headless platform shows no keyboard, so nothing ever needs to move.
class KeyboardAvoidingScrollView : public UIScrollView {
};

}
