/*
 * Builds a colour-for-state pair, replacing the black, state-0 defaults with the given values.
 */
#include "shared_utils/ui/SUColorForStateObject.h"

SUColorForStateObject::SUColorForStateObject(UIColor color, unsigned long state)
    : color_(color)
    , state_(state)
{
}
