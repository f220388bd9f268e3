/*
 * Tests date text, day and parse helpers in the device time zone and zone offsets. The fixture's
 * start, the instant at kStartEpoch, is read back from "2026-12-12 18:00:00" in Shanghai, which
 * makes it 10:00 UTC, and the current date in these tests falls on the same day.
 */
#include "shared_utils/foundation/SUDateUtils.h"

#include "tests/support/PlatformTest.h"

namespace {

class SUDateUtilsTest : public kovaline::PlatformTest {
protected:
    const NSDate start = NSDate::dateWithTimeIntervalSince1970(kStartEpoch);
};

TEST_F(SUDateUtilsTest, TextsInTheDeviceZone)
{
    struct Case {
        const char* zone;
        const char* date;
        const char* dateTime;
        int64_t day;
    };
    // Kiritimati is UTC+14, so 10:00 UTC is already 00:00 on the 13th there.
    const Case cases[] = {
        {"UTC", "2026-12-12", "2026-12-12 10:00:00", 12},
        {"Asia/Shanghai", "2026-12-12", "2026-12-12 18:00:00", 12},
        {"Pacific/Kiritimati", "2026-12-13", "2026-12-13 00:00:00", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName(c.zone));
        EXPECT_EQ(SUDateUtils::getCurrentDateString(), c.date);
        EXPECT_EQ(SUDateUtils::getCurrentDateTimeString(), c.dateTime);
        EXPECT_EQ(SUDateUtils::getDay(NSDate::date()), c.day);
        EXPECT_EQ(SUDateUtils::getDateString(start, "yyyy-MM-dd"), c.date);
    }
    // With no date the day is 0.
    EXPECT_EQ(SUDateUtils::getDay(std::nullopt), 0);
}

TEST_F(SUDateUtilsTest, ReadsDatesBackAndRefusesMismatches)
{
    NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName("Asia/Shanghai"));
    EXPECT_EQ(SUDateUtils::getDateFromDateTimeString("2026-12-12 18:00:00"), start);
    // A date alone parses to local midnight. In Shanghai that is 18 hours before start.
    EXPECT_EQ(SUDateUtils::getDateFromString("2026-12-12"), start.dateByAddingTimeInterval(-18 * 3600));
    EXPECT_EQ(SUDateUtils::getDateFromString("12/12/2026 18:00", "MM/dd/yyyy HH:mm"), start);
    // A month of 13, extra text after the date, or a date missing its time must give no result.
    EXPECT_FALSE(SUDateUtils::getDateFromString("2026-13-01"));
    EXPECT_FALSE(SUDateUtils::getDateFromString("2026-12-12 10:00"));
    EXPECT_FALSE(SUDateUtils::getDateFromDateTimeString("2026-12-12"));
}

TEST_F(SUDateUtilsTest, ZoneDatesMoveByTheOffset)
{
    // getZoneDate adds the zone's offset, here +8 hours.
    EXPECT_EQ(SUDateUtils::getZoneDate(start, *NSTimeZone::timeZoneWithName("Asia/Shanghai")),
        start.dateByAddingTimeInterval(8 * 3600));
    // The fixture's system zone adds no offset. New York in December is UTC-5, so the time comes
    // out 5 hours earlier.
    EXPECT_EQ(SUDateUtils::getCurrentZoneTime(start), kStartEpoch);
    NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName("America/New_York"));
    EXPECT_EQ(SUDateUtils::getCurrentZoneTime(start), kStartEpoch - 5 * 3600);
}

}
