/*
 * Schedules one reverse geocode at a time on the main run loop. The answer comes from
 * LocationDevice's placemarks, or from its geocode failure. Starting a new geocode or destroying
 * the geocoder cancels the pending one.
 */
#include "platform/corelocation/CLGeocoder.h"

#include "platform/corelocation/LocationDevice.h"
#include "platform/foundation/NSRunLoop.h"

CLGeocoder::~CLGeocoder()
{
    cancelGeocode();
}

void CLGeocoder::reverseGeocodeLocation(const std::shared_ptr<CLLocation>& location, Completion completion)
{
    cancelGeocode();
    // The task holds only a weak pointer; if the geocoder is gone, the completion is never called.
    std::weak_ptr<CLGeocoder> weakSelf = sharedAs<CLGeocoder>();
    pending_ = NSRunLoop::mainRunLoop().schedule(kovaline::LocationDevice::kGeocodeSeconds, [weakSelf, location, completion] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Cleared before the completion runs, so isGeocoding is false inside it and a geocode
        // started there is not cancelled.
        self->pending_ = 0;
        const auto& device = kovaline::LocationDevice::shared();
        if (device.geocodeFailure())
            completion({}, device.geocodeFailure());
        else
            completion(device.placemarksNear(*location), std::nullopt);
    });
}

void CLGeocoder::cancelGeocode()
{
    // Zero means nothing is pending.
    if (pending_ != 0)
        NSRunLoop::mainRunLoop().cancel(pending_);
    pending_ = 0;
}
