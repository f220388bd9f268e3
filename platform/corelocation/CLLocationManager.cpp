/*
 * Replays the device's route as fixes. startUpdatingLocation schedules one task per route point, a
 * fix interval apart, and each task calls deliver with its index. deliver pops the front id from
 * pending_ and reports to the delegate; when the device has a failure, a single task reports that
 * instead. stopUpdatingLocation, also run on destruction, cancels the tasks that remain.
 */
#include "platform/corelocation/CLLocationManager.h"

#include "platform/foundation/NSRunLoop.h"

CLLocationManager::~CLLocationManager()
{
    stopUpdatingLocation();
}

bool CLLocationManager::locationServicesEnabled()
{
    return kovaline::LocationDevice::shared().servicesEnabled();
}

CLAuthorizationStatus CLLocationManager::authorizationStatus()
{
    return kovaline::LocationDevice::shared().authorization();
}

void CLLocationManager::startUpdatingLocation()
{
    if (isUpdating())
        return;
    const auto& device = kovaline::LocationDevice::shared();
    std::weak_ptr<CLLocationManager> weakSelf = sharedAs<CLLocationManager>();
    // With a 3-point route, tasks run at 1, 2 and 3 fix intervals; with a failure, one task runs
    // after one interval. An empty route schedules nothing, so isUpdating stays false.
    const std::size_t fixes = device.failure() ? 1 : device.route().size();
    for (std::size_t index = 0; index < fixes; ++index) {
        double delay = kovaline::LocationDevice::kFixIntervalSeconds * static_cast<double>(index + 1);
        pending_.push_back(NSRunLoop::mainRunLoop().schedule(delay, [weakSelf, index] {
            if (auto self = weakSelf.lock())
                self->deliver(index);
        }));
    }
}

void CLLocationManager::stopUpdatingLocation()
{
    for (auto id : pending_)
        NSRunLoop::mainRunLoop().cancel(id);
    pending_.clear();
}

void CLLocationManager::deliver(std::size_t index)
{
    // Holds a strong reference so the manager survives a delegate that releases it during the
    // callback.
    auto self = shared_from_this();
    // Tasks fire in order of delay, so the front id is this task's. Once pending_ empties, the
    // manager no longer counts as updating.
    if (!pending_.empty())
        pending_.erase(pending_.begin());
    auto delegate = delegate_.lock();
    const auto& device = kovaline::LocationDevice::shared();
    // The device is read again at delivery, so a failure that appears after start replaces the
    // fix.
    if (device.failure()) {
        if (delegate)
            delegate->locationManagerDidFailWithError(*this, *device.failure());
        return;
    }
    // Guards against a route that is shorter at delivery than when the tasks were scheduled.
    if (index >= device.route().size())
        return;
    auto fix = std::make_shared<CLLocation>(device.route()[index]);
    // last_ moves on even without a delegate, so the next fix still gets its predecessor.
    auto previous = std::exchange(last_, fix);
    if (delegate)
        delegate->locationManagerDidUpdateToLocation(*this, fix, previous);
}
