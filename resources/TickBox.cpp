/*
 * Gives a tick box screen text that follows its highlighted state.
 */
#include "resources/TickBox.h"

namespace kovaline {

UIView::ScreenText TickBox::screenText() const
{
    return { isHighlighted() ? "tick box ticked" : "tick box not ticked" };
}

}
