/*
 * Tests NSDate and NSDateFormatter against PlatformTest's clock, which starts at kStartEpoch and
 * moves only when the test runs the loop. Formatting uses the system zone unless the formatter was
 * given its own zone. Parsing accepts only texts that match the pattern and name a real time.
 */
#include "platform/foundation/NSDateFormatter.h"

#include "tests/support/PlatformTest.h"

namespace {

class NSDateFormatterTest : public kovaline::PlatformTest { };

TEST_F(NSDateFormatterTest, DateFollowsThePlatformClock)
{
    EXPECT_EQ(NSDate::date().timeIntervalSince1970(), kStartEpoch);
    // Running the loop for 61 seconds moves the clock by exactly 61.
    runFor(61);
    EXPECT_EQ(NSDate::date().timeIntervalSince1970(), kStartEpoch + 61);
}

TEST_F(NSDateFormatterTest, FormatsInTheDeviceZoneUnlessGivenOne)
{
    struct Case {
        const char* zone;
        const char* pattern;
        const char* text;
    };
    // Shanghai shows eight hours later than UTC. "hh" gives the 12-hour 10, and "SSS" gives
    // milliseconds as 000.
    const Case cases[] = {
        {"UTC", "yyyy-MM-dd HH:mm:ss", "2026-12-12 10:00:00"},
        {"Asia/Shanghai", "yyyy-MM-dd HH:mm:ss", "2026-12-12 18:00:00"},
        {"America/New_York", "yyyy-MM-dd", "2026-12-12"},
        {"UTC", "yyyy-MMdd-HHmmssSSS", "2026-1212-100000000"},
        {"UTC", "MM/dd/yyyy hh:mm", "12/12/2026 10:00"},
    };
    const NSDate start = NSDate::dateWithTimeIntervalSince1970(kStartEpoch);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.pattern);
        NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName(c.zone));
        NSDateFormatter formatter;
        formatter.setDateFormat(c.pattern);
        EXPECT_EQ(formatter.stringFromDate(start), c.text);
    }
    NSDateFormatter explicitZone;
    explicitZone.setDateFormat("HH:mm");
    explicitZone.setTimeZone(*NSTimeZone::timeZoneWithName("Asia/Shanghai"));
    // The system zone changes after the zone was set on the formatter, and the formatter's own
    // zone still wins.
    NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName("UTC"));
    EXPECT_EQ(explicitZone.stringFromDate(start), "18:00");
}

TEST_F(NSDateFormatterTest, ParsesOnlyTextsThatMatchThePattern)
{
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // Parsing is strict: month 13, a 30th of February and hour 25 are refused, and so are texts
    // with the time missing or trailing words after it.
    const Case cases[] = {
        {"2026-12-12 10:00:00", kStartEpoch},
        {"2026-13-12 10:00:00", std::nullopt},
        {"2026-02-30 10:00:00", std::nullopt},
        {"2026-12-12 25:00:00", std::nullopt},
        {"2026-12-12", std::nullopt},
        {"2026-12-12 10:00:00 trailing", std::nullopt},
        {"", std::nullopt},
    };
    NSDateFormatter formatter;
    formatter.setDateFormat("yyyy-MM-dd HH:mm:ss");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = formatter.dateFromString(c.text);
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->timeIntervalSince1970(), *c.seconds);
        }
    }
}

TEST_F(NSDateFormatterTest, UnknownZoneIsRefused)
{
    EXPECT_FALSE(NSTimeZone::timeZoneWithName("Mars/Olympus"));
    EXPECT_EQ(NSTimeZone::systemTimeZone().name(), "UTC");
    // Shanghai's offset at the start time is 8 × 3600 = 28800 seconds.
    EXPECT_EQ(NSTimeZone::timeZoneWithName("Asia/Shanghai")->secondsFromGMTForDate(NSDate::date()), 8 * 3600);
}

}
