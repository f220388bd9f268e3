#pragma once

#include "platform/corelocation/CLLocation.h"
#include "platform/corelocation/LocationDevice.h"
#include "platform/foundation/NSError.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLLocationManager;

// Hears a location manager's fixes and failures; every call is optional.
class CLLocationManagerDelegate {
public:
    virtual ~CLLocationManagerDelegate() = default;
    // A new fix, with the one before it when there was one.
    virtual void locationManagerDidUpdateToLocation(CLLocationManager&, const std::shared_ptr<CLLocation>&,
        const std::shared_ptr<CLLocation>&) { }
    virtual void locationManagerDidFailWithError(CLLocationManager&, const NSError&) { }
};

// Reports the device's position fixes to its delegate on the main run loop while it updates:
// one a second from the device's route, or its failure.
class CLLocationManager : public NSObject {
public:
    ~CLLocationManager() override;

    static bool locationServicesEnabled();
    static CLAuthorizationStatus authorizationStatus();

    std::weak_ptr<CLLocationManagerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return !pending_.empty(); }

private:
    void deliver(std::size_t index);

    std::weak_ptr<CLLocationManagerDelegate> delegate_;
    std::vector<std::uint64_t> pending_;
    std::shared_ptr<CLLocation> last_;
};
