#pragma once

#include "shared_utils/ui/SharedUtilsTabItemControl.h"
#include "shared_utils/ui/SharedUtilsTabStateObject.h"

#include <cstdint>
#include <memory>
#include <vector>

// One tab of a SharedUtilsTabBar: its background image and image per control state, shown on
// its control, and a badge. A state without an image of its own shows the normal state's.
class SharedUtilsTabItem : public NSObject {
public:
    static constexpr std::uint64_t kStateNormal = 0;
    static constexpr std::uint64_t kStateSelected = 4;

    std::shared_ptr<SharedUtilsTabItemControl> itemControl() const { return itemControl_.lock(); }
    void setItemControl(const std::shared_ptr<SharedUtilsTabItemControl>& control);
    std::uint64_t state() const { return state_; }
    void setState(std::uint64_t state);

    void setBackgroundImage(std::shared_ptr<UIImage> image, std::uint64_t state);
    void setImage(std::shared_ptr<UIImage> image, std::uint64_t state);
    std::shared_ptr<UIImage> currentBackgroundImage() const;
    std::shared_ptr<UIImage> currentImage() const;
    std::shared_ptr<SharedUtilsTabStateObject> stateObjectForState(std::uint64_t state) const;

    // The control's badge, 10 points left of where a view's badge stands.
    std::int64_t badge() const;
    void setBadge(std::int64_t count);

    // Shows the current images on the control.
    void reloadState();

private:
    std::shared_ptr<SharedUtilsTabStateObject> stateObjectMade(std::uint64_t state);
    std::shared_ptr<UIImage> imageOf(const std::shared_ptr<UIImage>& (SharedUtilsTabStateObject::*part)() const) const;

    std::weak_ptr<SharedUtilsTabItemControl> itemControl_;
    std::uint64_t state_ = kStateNormal;
    std::vector<std::shared_ptr<SharedUtilsTabStateObject>> stateObjects_;
};
