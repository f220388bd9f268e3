/*
 * Drives the shared location service against the scripted LocationDevice and a recording delegate,
 * with virtual time moved by runFor. getLocation starts a fix on the shared service; the device
 * plays its route, the service geocodes the first fix, picks the placemark nearest to it and
 * reports once to whichever delegate asked last, then stops and drops its manager. Unusable
 * services fail inside the call, without running the loop. cancel stops a fix at any stage, and a
 * file at locationFilePath can feed the device instead of the setters.
 */
#include "platform/foundation/AtomicFile.h"
#include "shared_utils/foundation/SULocationService.h"
#include "shared_utils/log/SULog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

namespace kovaline {
namespace {

// The first route point; the placemark at this spot is the one each successful case expects.
constexpr CLLocationCoordinate2D kSquare { 39.9087, 116.3975 };
constexpr CLLocationCoordinate2D kStation { 39.9024, 116.4270 };

// Records every delegate callback as text in arrival order, and keeps errors whole so their
// domain, code and reason can be checked.
class PlaceScreen : public SULocationServiceDelegate {
public:
    void locationServiceDidGetPlacemark(SULocationService&, const std::shared_ptr<CLPlacemark>& placemark) override
    {
        // A placemark without a name shows as "?".
        heard.push_back("place " + placemark->name.value_or("?"));
    }
    void locationServiceGetFailedWithError(SULocationService&, const NSError& error) override
    {
        heard.push_back("error " + error.localizedDescription());
        errors.push_back(error);
    }

    std::vector<std::string> heard;
    std::vector<NSError> errors;
};

std::shared_ptr<CLPlacemark> placemark(CLLocationCoordinate2D coordinate, const std::string& name)
{
    auto place = std::make_shared<CLPlacemark>();
    place->coordinate = coordinate;
    place->name = name;
    return place;
}

class SULocationServiceTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        SULog::setHandler(log);
        SULog::setLogEnable(true);
        device().setAuthorization(CLAuthorizationStatus::Authorized);
        device().setRoute({ kSquare, kStation });
        // The station is listed first, so a report of the square shows the service chooses by
        // distance to the fix, not by list order.
        device().setPlacemarks({ placemark(kStation, "北京站"), placemark(kSquare, "天安门广场") });
    }

    static LocationDevice& device() { return LocationDevice::shared(); }
    std::shared_ptr<SULocationService> service() const { return SULocationService::sharedService(); }

    std::shared_ptr<LogRecorder> log = std::make_shared<LogRecorder>();
    std::shared_ptr<PlaceScreen> screen = std::make_shared<PlaceScreen>();
};

TEST_F(SULocationServiceTest, TheFirstFixBecomesItsNearestPlacemark)
{
    // runFor(1.5) moves virtual time far enough for the fix and its geocoding to finish.
    SULocationService::getLocation(screen);
    EXPECT_TRUE(service()->isRun());
    runFor(1.5);
    EXPECT_EQ(screen->heard, std::vector<std::string> { "place 天安门广场" });
    EXPECT_EQ(service()->coordinate(), kSquare);
    EXPECT_FALSE(service()->isRun());
    runFor(5);
    // Five more seconds pass with the route still playing, yet the delegate hears only the first
    // place.
    EXPECT_EQ(screen->heard.size(), 1u) << "later fixes are not reported";
    // Ending the fix releases the location manager.
    EXPECT_EQ(service()->locationManager(), nullptr);
}

TEST_F(SULocationServiceTest, UnusableServicesFailAtOnceAndSaySo)
{
    struct Case {
        const char* name;
        bool enabled;
        CLAuthorizationStatus status;
    };
    const Case cases[] = {
        { "denied to the application", true, CLAuthorizationStatus::Denied },
        { "switched off", false, CLAuthorizationStatus::Authorized },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->heard.clear();
        screen->errors.clear();
        // Clearing the recorders lets each case count its own single error and log line.
        log->lines.clear();
        device().setServicesEnabled(c.enabled);
        device().setAuthorization(c.status);
        // No runFor follows, so the error must reach the delegate inside getLocation.
        SULocationService::getLocation(screen);
        EXPECT_EQ(screen->heard, std::vector<std::string> { "error Location service is not enable." });
        ASSERT_EQ(screen->errors.size(), 1u);
        EXPECT_EQ(screen->errors[0].domain(), SULocationService::kErrorDomain);
        EXPECT_EQ(screen->errors[0].code(), -1);
        EXPECT_EQ(screen->errors[0].userInfo()["reason"], "Location service is not enable.");
        ASSERT_EQ(log->lines.size(), 1u);
        // Both causes log the same denied-access message, at level 3.
        EXPECT_NE(log->lines[0].find("User has denied access to geo on this device, please open it in 'preference' before app can get the geo info."),
            std::string::npos);
        EXPECT_EQ(log->levels[0], 3);
        EXPECT_FALSE(service()->isRun());
    }
}

TEST_F(SULocationServiceTest, UndecidedAndRestrictedCountAsUsable)
{
    // Neither an undecided nor a restricted status makes the service report itself disabled.
    for (auto status : { CLAuthorizationStatus::NotDetermined, CLAuthorizationStatus::Restricted }) {
        device().setAuthorization(status);
        EXPECT_TRUE(SULocationService::iOSAppLocationServiceEnabled());
    }
}

TEST_F(SULocationServiceTest, ASecondRequestDuringAFixOnlyChangesWhoHearsIt)
{
    auto other = std::make_shared<PlaceScreen>();
    SULocationService::getLocation(screen);
    runFor(0.5);
    // Half a second in, the fix is still running, so the second call replaces the delegate instead
    // of starting a new fix.
    SULocationService::getLocation(other);
    runFor(1);
    EXPECT_TRUE(screen->heard.empty());
    EXPECT_EQ(other->heard, std::vector<std::string> { "place 天安门广场" });
}

TEST_F(SULocationServiceTest, GeocodingFailuresReachTheDelegate)
{
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CLPlacemark>> placemarks;
        std::optional<NSError> geocodeFailure;
        std::optional<NSError> managerFailure;
        const char* heard;
    };
    // A placemark far from the fix, in another city, is treated like no placemark at all.
    const Case cases[] = {
        { "no placemark near", { placemark({ 31.23, 121.47 }, "外滩") }, std::nullopt, std::nullopt, "error no placemarks returned." },
        { "the geocoder's error", {}, NSError("kCLErrorDomain", 2, "Network down"), std::nullopt, "error Network down" },
        { "the manager's error", {}, std::nullopt, NSError("kCLErrorDomain", 0, "Location unknown"), "error Location unknown" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->heard.clear();
        // Each case sets all three inputs, so a failure from the previous case cannot leak into
        // the next.
        device().setPlacemarks(c.placemarks);
        device().setGeocodeFailure(c.geocodeFailure);
        device().setFailure(c.managerFailure);
        SULocationService::getLocation(screen);
        runFor(1.5);
        EXPECT_EQ(screen->heard, std::vector<std::string> { c.heard });
        EXPECT_FALSE(service()->isRun());
    }
}

TEST_F(SULocationServiceTest, AnEmptyGeocodingIsLogged)
{
    device().setPlacemarks({});
    SULocationService::getLocation(screen);
    runFor(1.5);
    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_NE(log->lines[0].find("CLGeocoder Handler begin;"), std::string::npos);
    EXPECT_NE(log->lines[1].find("CLGeocoder Error:no placemarks returned."), std::string::npos);
    // The begin line is logged at level 0 and the empty-result error at level 3.
    EXPECT_EQ(log->levels, (std::vector<int32_t> { 0, 3 }));
}

TEST_F(SULocationServiceTest, CancelEndsTheFixSoAnotherCanStart)
{
    SULocationService::getLocation(screen);
    runFor(0.5);
    // Cancelling before the fix lands stops the service at once.
    SULocationService::cancel();
    EXPECT_FALSE(service()->isRun());
    // Five virtual seconds would let any pending fix or geocoding finish, and none may report.
    runFor(5);
    EXPECT_TRUE(screen->heard.empty()) << "a cancelled fix reports nothing";
    SULocationService::getLocation(screen);
    runFor(1.5);
    EXPECT_EQ(screen->heard, std::vector<std::string> { "place 天安门广场" });
}

TEST_F(SULocationServiceTest, CancelDuringGeocodingReportsNothing)
{
    SULocationService::getLocation(screen);
    runFor(1);
    // At one virtual second the fix has arrived but geocoding has not finished, so the service
    // still counts as running.
    EXPECT_TRUE(service()->isRun()) << "geocoding";
    SULocationService::cancel();
    runFor(1);
    EXPECT_TRUE(screen->heard.empty());
}

// Unlike the fixture above, it sets nothing on the device, so authorization, route and placemarks
// come from the file alone.
class LocationFileTest : public PlatformTest { };

TEST_F(LocationFileTest, TheDeviceIsFedFromItsFile)
{
    // The malformed second placemark must not keep the well-formed one from being used.
    ASSERT_TRUE(AtomicFile::write(LocationDevice::locationFilePath(), R"({
        "authorization": "authorized",
        "route": [ { "latitude": 39.9024, "longitude": 116.4270 } ],
        "placemarks": [ { "latitude": 39.9025, "longitude": 116.4271, "name": "北京站", "locality": "北京市" },
                        { "latitude": "bad" } ] })"));
    auto screen = std::make_shared<PlaceScreen>();
    SULocationService::getLocation(screen);
    runFor(1.5);
    // The station placemark lies a tiny distance from the single route point and is the one
    // reported.
    EXPECT_EQ(screen->heard, std::vector<std::string> { "place 北京站" });
}

}
}
