/*
 * Computes the great-circle distance between two fixes with the haversine formula on a sphere of
 * radius 6371 km.
 */
#include "platform/corelocation/CLLocation.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kEarthRadiusMetres = 6371000;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

}

double CLLocation::distanceFromLocation(const CLLocation& other) const
{
    const double dLatitude = radians(other.coordinate_.latitude - coordinate_.latitude);
    const double dLongitude = radians(other.coordinate_.longitude - coordinate_.longitude);
    const double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2)
        + std::cos(radians(coordinate_.latitude)) * std::cos(radians(other.coordinate_.latitude)) * std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
    // Example: two points one degree of latitude apart give 6371000 × π/180 ≈ 111195 metres.
    return 2 * kEarthRadiusMetres * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}
