#pragma once

#include "core/model/RedPaperInfo.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIViewController.h"

#include <memory>

namespace kovaline {

// The ways the red-packet result screens share: a distance laid out for a 480-point screen
// grown in proportion, the way on to the multi-recipient picker and the way back to the
// red-packet screen.
class PacketRoutes {
public:
    static constexpr const char* kGiftScene = "DataGiftViewController";
    static constexpr const char* kPickerScene = "SendRPListAllViewController";
    static constexpr CGFloat kDesignHeight = 480;

    // The constraint's constant becomes (view height × constant) / 480.
    static void scaleToScreen(const std::weak_ptr<NSLayoutConstraint>& constraint, const UIView& view);
    // Pushes the multi-recipient picker, in multi-recipient mode, for the packet.
    static void openPicker(UIViewController& screen, const std::shared_ptr<RedPaperInfo>& rpInfo);
    // Pops the screen's navigation stack to the red-packet screen; nothing when it is not there.
    static void backToGifts(UIViewController& screen, bool animated);
};

}
