/*
 * Fixes which relay host strings SmtpMessage::isLoopbackHost accepts: localhost, 127.x.x.x or ::1,
 * each with or without a valid port.
 */
#include "platform/net/SmtpMessage.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

TEST(SmtpMessageTest, OnlyLocalhostAndLoopbackAddressesAreLoopback)
{
    struct Case {
        const char* relayHost;
        bool loopback;
    };
    // Rejected look-alikes: a user part before '@', host names and short forms starting with 127,
    // an IPv4-mapped address, junk after the port, an empty port, a port above 65535, and
    // localhost used as a prefix.
    const Case cases[] = {
        { "localhost", true },
        { "localhost:2525", true },
        { "127.0.0.1:25", true },
        { "127.200.3.4", true },
        { "[::1]:25", true },
        { "::1", true },
        { "127.0.0.1@192.0.2.1:25", false },
        { "127.example.com", false },
        { "127.1", false },
        { "::ffff:127.0.0.1", false },
        { "127.0.0.1:25#", false },
        { "127.0.0.1:", false },
        { "127.0.0.1:99999", false },
        { "localhost.example.com", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relayHost);
        EXPECT_EQ(SmtpMessage::isLoopbackHost(c.relayHost), c.loopback);
    }
}

}
}
