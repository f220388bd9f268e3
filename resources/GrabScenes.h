#pragma once

#include "platform/uikit/UINib.h"

class UIViewController;

namespace kovaline {

// The grab popup's scene "GetRedPaperViewController" of the storyboard "Main", and the nibs of
// the two packet animations, "ZAVGetRedPaperViewController" and "ZAVSendRedPaperViewController".
class GrabScenes {
public:
    static void buildGrabPopupView(UIViewController& owner);
    // A full-screen, see-through view for the owner, over which the animation moves.
    static UINib::Objects buildAnimationView(const std::shared_ptr<NSObject>& owner);
};

}
