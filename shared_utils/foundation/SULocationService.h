#pragma once

#include "platform/corelocation/CLGeocoder.h"
#include "platform/corelocation/CLLocationManager.h"
#include "shared_utils/foundation/SULocationServiceDelegate.h"

#include <memory>

// One location fix turned into a place description: checks that location services may be
// used, takes the device's first position, reverse-geocodes it and reports the first placemark
// or an error. A class operation drives one shared service.
//
//   SULocationService::getLocation(screen);   // later: locationServiceDidGetPlacemark
class SULocationService : public NSObject, public CLLocationManagerDelegate {
public:
    static constexpr const char* kErrorDomain = "com.kovaline.SULocationService";
    static constexpr const char* kNotEnabledReason = "Location service is not enable.";
    static constexpr const char* kNoPlacemarksReason = "no placemarks returned.";

    // On, and not denied to the application (not yet decided and restricted count as usable);
    // otherwise logs the denial.
    static bool iOSAppLocationServiceEnabled();
    // The shared service with this delegate, started.
    static void getLocation(const std::shared_ptr<SULocationServiceDelegate>& delegate);
    static void cancel();
    static std::shared_ptr<SULocationService> sharedService();

    void start();
    // Stops the updates and the geocoding without a report, and ends the fix.
    void cancelFix();
    void onSuccuss(const std::shared_ptr<CLPlacemark>& placemark);
    void onFailed(const NSError& error);

    void locationManagerDidFailWithError(CLLocationManager& manager, const NSError& error) override;
    void locationManagerDidUpdateToLocation(CLLocationManager& manager, const std::shared_ptr<CLLocation>& location,
        const std::shared_ptr<CLLocation>& previous) override;

    bool isRun() const { return isRun_; }
    const CLLocationCoordinate2D& coordinate() const { return coordinate_; }
    void setCoordinate(const CLLocationCoordinate2D& coordinate) { coordinate_ = coordinate; }
    std::shared_ptr<SULocationServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SULocationServiceDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<CLLocationManager>& locationManager() const { return locationManager_; }

private:
    static NSError serviceError(const char* reason);
    void stopUpdatesAndGeocoding();
    void geocoded(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks, const std::optional<NSError>& error);

    bool isRun_ = false;
    std::shared_ptr<CLLocationManager> locationManager_;
    std::shared_ptr<CLGeocoder> clGeocoder_;
    CLLocationCoordinate2D coordinate_;
    std::weak_ptr<SULocationServiceDelegate> delegate_;
};
