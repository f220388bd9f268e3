/*
 * Holds the device's location state as read from location.json in the home folder. That state is
 * whether services are on, the authorization, a route of fixes, a failure, placemarks and a
 * geocode failure. The shared instance loads it on construction, and reload replaces every field
 * from the file. Missing or malformed parts fall back to defaults instead of failing.
 */
#include "platform/corelocation/LocationDevice.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/SharedInstances.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

namespace kovaline {
namespace {

constexpr const char* kLocationFileName = "location.json";
constexpr const char* kLocationErrorDomain = "kCLErrorDomain";
constexpr std::int64_t kLocationUnknown = 0;
constexpr std::int64_t kNetwork = 2;

// An authorization string not in this table leaves the status NotDetermined.
constexpr std::array<std::pair<CLAuthorizationStatus, const char*>, 4> kStatusNames { {
    { CLAuthorizationStatus::NotDetermined, "notDetermined" },
    { CLAuthorizationStatus::Restricted, "restricted" },
    { CLAuthorizationStatus::Denied, "denied" },
    { CLAuthorizationStatus::Authorized, "authorized" },
} };

std::optional<double> number(const nlohmann::json& object, const char* key)
{
    auto found = object.find(key);
    // Integers count as numbers here, so a latitude of 52 works as well as 52.0.
    return found != object.end() && found->is_number() ? std::optional(found->get<double>()) : std::nullopt;
}

std::optional<std::string> text(const nlohmann::json& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? std::optional(found->get<std::string>()) : std::nullopt;
}

std::optional<CLLocationCoordinate2D> coordinateOf(const nlohmann::json& object)
{
    // A point that is not an object, or that lacks either number, gives nothing, and the caller
    // skips it.
    if (!object.is_object())
        return std::nullopt;
    auto latitude = number(object, "latitude");
    auto longitude = number(object, "longitude");
    if (!latitude || !longitude)
        return std::nullopt;
    return CLLocationCoordinate2D { *latitude, *longitude };
}

nlohmann::json readDocument()
{
    // A missing or unreadable file yields an empty object, so reload falls back to the defaults.
    auto contents = AtomicFile::read(LocationDevice::locationFilePath());
    if (!contents)
        return nlohmann::json::object();
    auto document = nlohmann::json::parse(*contents, nullptr, false);
    // A parse error and a top level that is not an object both give the empty object.
    return document.is_object() ? document : nlohmann::json::object();
}

}

LocationDevice::LocationDevice()
{
    reload();
}

LocationDevice& LocationDevice::shared()
{
    return *sharedInstance<LocationDevice>();
}

std::string LocationDevice::locationFilePath()
{
    return (std::filesystem::path(HomeFolder::path()) / kLocationFileName).string();
}

void LocationDevice::reload()
{
    const nlohmann::json document = readDocument();
    auto enabled = document.find("servicesEnabled");
    // Services are on unless the key holds the boolean false; a missing key or a non-boolean value
    // counts as on.
    servicesEnabled_ = enabled == document.end() || !enabled->is_boolean() || enabled->get<bool>();
    authorization_ = CLAuthorizationStatus::NotDetermined;
    if (auto name = text(document, "authorization")) {
        for (const auto& [status, statusName] : kStatusNames) {
            // Comparison is exact: "denied" gives Denied, while "Denied" matches nothing.
            if (*name == statusName)
                authorization_ = status;
        }
    }
    // Each field is reset before reading, so a key removed from the file clears the old value.
    route_.clear();
    if (auto route = document.find("route"); route != document.end() && route->is_array()) {
        for (const auto& point : *route) {
            if (auto coordinate = coordinateOf(point))
                route_.push_back(*coordinate);
        }
    }
    failure_.reset();
    if (auto failure = text(document, "failure"))
        failure_ = NSError(kLocationErrorDomain, kLocationUnknown, *failure);
    placemarks_.clear();
    if (auto places = document.find("placemarks"); places != document.end() && places->is_array()) {
        for (const auto& place : *places) {
            // A placemark without both coordinates is dropped; each of its text fields is
            // optional.
            auto coordinate = coordinateOf(place);
            if (!coordinate)
                continue;
            auto placemark = std::make_shared<CLPlacemark>();
            placemark->coordinate = *coordinate;
            placemark->name = text(place, "name");
            placemark->thoroughfare = text(place, "thoroughfare");
            placemark->locality = text(place, "locality");
            placemark->administrativeArea = text(place, "administrativeArea");
            placemark->country = text(place, "country");
            placemarks_.push_back(placemark);
        }
    }
    geocodeFailure_.reset();
    if (auto failure = text(document, "geocodeFailure"))
        geocodeFailure_ = NSError(kLocationErrorDomain, kNetwork, *failure);
}

std::vector<std::shared_ptr<CLPlacemark>> LocationDevice::placemarksNear(const CLLocation& location) const
{
    std::vector<std::pair<double, std::shared_ptr<CLPlacemark>>> near;
    for (const auto& placemark : placemarks_) {
        // Placemarks farther than kPlacemarkReachMetres from the location are left out.
        double distance = location.distanceFromLocation(CLLocation(placemark->coordinate));
        if (distance <= kPlacemarkReachMetres)
            near.emplace_back(distance, placemark);
    }
    // stable_sort puts the nearest first and keeps file order among placemarks at equal distance.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<CLPlacemark>> found;
    for (auto& [distance, placemark] : near)
        found.push_back(std::move(placemark));
    return found;
}

}
