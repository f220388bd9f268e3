#pragma once

#include "platform/foundation/NSObject.h"

#include <optional>
#include <string>

// A position on the earth in degrees.
struct CLLocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const CLLocationCoordinate2D&) const = default;
};

// One position fix of the device.
class CLLocation : public NSObject {
public:
    explicit CLLocation(CLLocationCoordinate2D coordinate) : coordinate_(coordinate) { }

    const CLLocationCoordinate2D& coordinate() const { return coordinate_; }
    // Metres along the earth's surface.
    double distanceFromLocation(const CLLocation& other) const;

private:
    CLLocationCoordinate2D coordinate_;
};

// A place description of a position, as reverse geocoding finds it.
class CLPlacemark : public NSObject {
public:
    CLLocationCoordinate2D coordinate;
    std::optional<std::string> name;
    std::optional<std::string> thoroughfare;
    std::optional<std::string> locality;
    std::optional<std::string> administrativeArea;
    std::optional<std::string> country;
};
