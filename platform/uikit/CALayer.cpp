#include "platform/uikit/CALayer.h"

#include "platform/uikit/ViewAnimations.h"

void CALayer::removeAllAnimations()
{
    kovaline::ViewAnimations::interrupt(*this);
}
