#pragma once

#include "platform/uikit/CALayer.h"

#include <functional>
#include <memory>

namespace kovaline {

// The running view animations. A block's changes apply at once; its completion is due after
// delay + duration. A later block changing the same layer, or removing the layer's animations,
// interrupts it: the completion is then posted with finished false.
class ViewAnimations {
public:
    static void run(double duration, double delay, const std::function<void()>& animations,
        std::function<void(bool finished)> completion);
    // Called by view setters of animatable properties; inside a block it ties the layer to it.
    static void noteChange(const std::shared_ptr<CALayer>& layer);
    static void interrupt(const CALayer& layer);
};

}
