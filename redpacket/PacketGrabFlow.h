#pragma once

#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRushResult.h"
#include "platform/foundation/NSObject.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "redpacket/ZAVGetRedPaperAnimationDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {

// The grab of a received packet, from the grab popup's open button to the packet's detail, for
// whichever screen showed the popup. One request per tap while a grab is unanswered. A grab
// closes the grab popup, marks the packet taken, reloads the held bank and plays the opening
// animation, then pushes the received detail with the grab's result; a refusal closes the popup
// and shows the service's text, and an expired packet opens its detail in its expired state.
//
//     grab_ = PacketGrabFlow::create([weakSelf] { return PacketGrabFlow::Places { tabs, navigation }; });
//     ...
//     void didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& packet) override { grab_->grab(packet); }
class PacketGrabFlow : public NSObject, public ZAVGetRedPaperAnimationDelegate {
public:
    static constexpr const char* kDetailScene = "RecGiftInfoViewController";
    // The grab refused because the packet expired.
    static constexpr int32_t kExpiredCode = -228;

    // Where the grab shows, asked each time: the controller the opening animation covers and the
    // navigation the detail is pushed on. Either may be missing; what needs it is then skipped.
    struct Places {
        std::shared_ptr<UIViewController> presenter;
        std::shared_ptr<UINavigationController> navigation;
    };
    using PlacesSource = std::function<Places()>;

    static std::shared_ptr<PacketGrabFlow> create(PlacesSource places);

    // Grabs the packet; nothing while a grab is unanswered.
    void grab(const std::shared_ptr<ZAVRedPaper>& packet);
    // Pushes the received detail of the packet: after a grab with its result, else as listed or
    // expired.
    void openDetail(const std::shared_ptr<ZAVRedPaper>& packet, const std::shared_ptr<ZAVRushResult>& result, bool isExpired);

    // The opening animation has ended: the detail comes.
    void didFinishGetRedPaperAnimation() override;

private:
    void grabbed(const std::shared_ptr<ZAVRedPaper>& packet, int32_t code, const std::optional<std::string>& message,
        const std::shared_ptr<ZAVRushResult>& result);
    void playOpening();

    PlacesSource places_;
    bool grabbing_ = false;
    std::shared_ptr<ZAVRedPaper> packet_;
    std::shared_ptr<ZAVRushResult> rushResult_;
};

}
