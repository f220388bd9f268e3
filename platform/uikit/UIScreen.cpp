/*
 * Returns one shared instance built on first use; its geometry is fixed.
 */
#include "platform/uikit/UIScreen.h"

const UIScreen& UIScreen::mainScreen()
{
    static const UIScreen screen;
    return screen;
}
