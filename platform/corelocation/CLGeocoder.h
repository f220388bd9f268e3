#pragma once

#include "platform/corelocation/CLLocation.h"
#include "platform/foundation/NSError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Turns positions into place descriptions, answering on the main run loop half a second later
// from the device's geocoding service (LocationDevice): the placemarks near the position, or its
// failure.
class CLGeocoder : public NSObject {
public:
    using Completion = std::function<void(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks, const std::optional<NSError>& error)>;

    ~CLGeocoder() override;

    void reverseGeocodeLocation(const std::shared_ptr<CLLocation>& location, Completion completion);
    // Drops the answer of the geocoding in progress; its completion is not called.
    void cancelGeocode();
    bool isGeocoding() const { return pending_ != 0; }

private:
    std::uint64_t pending_ = 0;
};
