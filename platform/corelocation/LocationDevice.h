#pragma once

#include "platform/corelocation/CLLocation.h"
#include "platform/foundation/NSError.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class CLAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

namespace kovaline {

// The device's location hardware and the geocoding service behind the location stand-in, fed
// by tests through the setters or from the file "location.json" of the home folder, read when
// first needed:
//
//   { "servicesEnabled": true,          // default true
//     "authorization": "authorized",    // "notDetermined" (default), "restricted", "denied"
//     "route": [ { "latitude": 39.9087, "longitude": 116.3975 } ],   // fixes, one a second
//     "failure": "Location unknown",    // reported by the manager instead of fixes
//     "placemarks": [ { "latitude": 39.9087, "longitude": 116.3975, "name": "天安门",
//                       "locality": "北京市", "country": "中国" } ],
//     "geocodeFailure": "Network down" }
class LocationDevice {
public:
    static constexpr double kFixIntervalSeconds = 1;
    // How long the geocoding service takes to answer.
    static constexpr double kGeocodeSeconds = 0.5;
    // Placemarks farther than this from a position do not describe it.
    static constexpr double kPlacemarkReachMetres = 1000;

    LocationDevice();

    static LocationDevice& shared();
    static std::string locationFilePath();

    bool servicesEnabled() const { return servicesEnabled_; }
    void setServicesEnabled(bool enabled) { servicesEnabled_ = enabled; }
    CLAuthorizationStatus authorization() const { return authorization_; }
    void setAuthorization(CLAuthorizationStatus status) { authorization_ = status; }
    // The fixes a manager reports while it updates, the first a second after it starts.
    const std::vector<CLLocationCoordinate2D>& route() const { return route_; }
    void setRoute(std::vector<CLLocationCoordinate2D> route) { route_ = std::move(route); }
    // The manager's failure, reported a second after it starts, in place of fixes.
    const std::optional<NSError>& failure() const { return failure_; }
    void setFailure(std::optional<NSError> failure) { failure_ = std::move(failure); }
    const std::vector<std::shared_ptr<CLPlacemark>>& placemarks() const { return placemarks_; }
    void setPlacemarks(std::vector<std::shared_ptr<CLPlacemark>> placemarks) { placemarks_ = std::move(placemarks); }
    const std::optional<NSError>& geocodeFailure() const { return geocodeFailure_; }
    void setGeocodeFailure(std::optional<NSError> failure) { geocodeFailure_ = std::move(failure); }

    // The placemarks within reach of the location, nearest first.
    std::vector<std::shared_ptr<CLPlacemark>> placemarksNear(const CLLocation& location) const;

    // Fresh state read from the file; the tests' reset.
    void reload();

private:
    bool servicesEnabled_ = true;
    CLAuthorizationStatus authorization_ = CLAuthorizationStatus::NotDetermined;
    std::vector<CLLocationCoordinate2D> route_;
    std::optional<NSError> failure_;
    std::vector<std::shared_ptr<CLPlacemark>> placemarks_;
    std::optional<NSError> geocodeFailure_;
};

}
