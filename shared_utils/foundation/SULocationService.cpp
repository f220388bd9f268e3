/*
 * Runs one location fix at a time on the shared service. start checks permission, creates a
 * location manager and starts updates. The first position stops the updates, is kept as the
 * coordinate and is reverse-geocoded. The geocoder's answer ends the fix through onSuccuss or
 * onFailed, which clear isRun_, release the manager and geocoder, and then tell the delegate if it
 * still exists. cancelFix ends a fix without telling anyone.
 */
#include "shared_utils/foundation/SULocationService.h"

#include "platform/foundation/SharedInstances.h"
#include "shared_utils/log/SULog.h"

#include <nlohmann/json.hpp>

namespace {

constexpr std::int64_t kServiceErrorCode = -1;
constexpr std::int32_t kVerboseLevel = 0;
constexpr std::int32_t kWarnLevel = 3;
constexpr const char* kDeniedMessage
    = "User has denied access to geo on this device, please open it in 'preference' before app can get the geo info.";
constexpr const char* kEnabledTag = "SULocationService (+[SULocationService iOSAppLocationServiceEnabled])";
constexpr const char* kUpdateTag
    = "SULocationService (-[SULocationService locationManager:didUpdateToLocation:fromLocation:]_block_invoke)";

}

bool SULocationService::iOSAppLocationServiceEnabled()
{
    if (CLLocationManager::locationServicesEnabled() && CLLocationManager::authorizationStatus() != CLAuthorizationStatus::Denied)
        return true;
    SULog::logLevel(kWarnLevel, kEnabledTag, "{}", kDeniedMessage);
    return false;
}

std::shared_ptr<SULocationService> SULocationService::sharedService()
{
    return kovaline::sharedInstance<SULocationService>();
}

void SULocationService::getLocation(const std::shared_ptr<SULocationServiceDelegate>& delegate)
{
    auto service = sharedService();
    service->setDelegate(delegate);
    service->start();
}

void SULocationService::cancel()
{
    sharedService()->cancelFix();
}

NSError SULocationService::serviceError(const char* reason)
{
    // Code -1 in the service's domain, with the reason passed both directly and under the "reason"
    // key.
    return NSError(kErrorDomain, kServiceErrorCode, reason, { { "reason", reason } });
}

void SULocationService::start()
{
    // Permission is checked before the running test, so a denial is reported even while a fix
    // runs, and that report also ends the running fix.
    if (!iOSAppLocationServiceEnabled()) {
        onFailed(serviceError(kNotEnabledReason));
        return;
    }
    // A second start during a fix adds nothing; getLocation has already put in the new delegate,
    // which then gets the running fix's outcome.
    if (isRun_)
        return;
    isRun_ = true;
    // Every ending releases the manager, so each fix makes a new one and registers the service as
    // its delegate.
    if (!locationManager_) {
        locationManager_ = std::make_shared<CLLocationManager>();
        locationManager_->setDelegate(sharedAs<SULocationService>());
    }
    locationManager_->startUpdatingLocation();
}

void SULocationService::stopUpdatesAndGeocoding()
{
    if (locationManager_)
        locationManager_->stopUpdatingLocation();
    locationManager_.reset();
    if (clGeocoder_)
        clGeocoder_->cancelGeocode();
    clGeocoder_.reset();
}

void SULocationService::cancelFix()
{
    stopUpdatesAndGeocoding();
    isRun_ = false;
}

void SULocationService::onSuccuss(const std::shared_ptr<CLPlacemark>& placemark)
{
    // Holds the service until the delegate returns. isRun_ is cleared and everything is released
    // first, so the delegate may start a new fix from its callback.
    auto self = shared_from_this();
    isRun_ = false;
    stopUpdatesAndGeocoding();
    if (auto delegate = delegate_.lock())
        delegate->locationServiceDidGetPlacemark(*this, placemark);
}

void SULocationService::onFailed(const NSError& error)
{
    auto self = shared_from_this();
    isRun_ = false;
    stopUpdatesAndGeocoding();
    if (auto delegate = delegate_.lock())
        delegate->locationServiceGetFailedWithError(*this, error);
}

void SULocationService::locationManagerDidFailWithError(CLLocationManager&, const NSError& error)
{
    onFailed(error);
}

void SULocationService::locationManagerDidUpdateToLocation(CLLocationManager&, const std::shared_ptr<CLLocation>& location,
    const std::shared_ptr<CLLocation>&)
{
    auto self = sharedAs<SULocationService>();
    // Stopping at the first position makes this a single fix; isRun_ stays true until the geocoder
    // answers.
    stopUpdatesAndGeocoding();
    coordinate_ = location->coordinate();
    clGeocoder_ = std::make_shared<CLGeocoder>();
    std::weak_ptr<SULocationService> weakSelf = self;
    // The callback holds the service weakly, so an answer that arrives after the service is
    // destroyed is dropped.
    clGeocoder_->reverseGeocodeLocation(location, [weakSelf](const auto& placemarks, const auto& error) {
        if (auto service = weakSelf.lock())
            service->geocoded(placemarks, error);
    });
}

void SULocationService::geocoded(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks, const std::optional<NSError>& error)
{
    SULog::logLevel(kVerboseLevel, kUpdateTag, "CLGeocoder Handler begin;");
    if (!placemarks.empty()) {
        onSuccuss(placemarks.front());
        return;
    }
    // An empty list without an error still fails, with the no-placemarks reason.
    NSError failure = error.value_or(serviceError(kNoPlacemarksReason));
    SULog::logLevel(kWarnLevel, kUpdateTag, "CLGeocoder Error:{}", failure.localizedDescription());
    onFailed(failure);
}
