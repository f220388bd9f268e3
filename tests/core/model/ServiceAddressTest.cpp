/*
 * Checks that the service base URL comes from the KOVALINE_SERVICE_URL environment variable when
 * it is set and not empty, and falls back to a local default otherwise. The fixture saves the
 * variable before each test and then restores or removes it, so later tests see the environment as
 * it was.
 */
#include "core/model/ServiceAddress.h"
#include "platform/foundation/SharedInstances.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kovaline {
namespace {

constexpr const char* kVariable = "KOVALINE_SERVICE_URL";

// The environment's address, put back after each test.
class ServiceAddressTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // getenv returns null when the variable is absent. saved_ then stays empty, so TearDown
        // removes the variable instead of setting it to an empty text.
        if (const char* value = std::getenv(kVariable))
            saved_ = value;
    }

    void TearDown() override
    {
        if (saved_)
            setenv(kVariable, saved_->c_str(), 1);
        else
            unsetenv(kVariable);
        PlatformTest::TearDown();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(ServiceAddressTest, TheEnvironmentNamesTheStartingAddressUnlessEmpty)
{
    struct Case {
        const char* name;
        std::optional<std::string> variable;
        std::string baseUrl;
    };
    const Case cases[] = {
        { "unset", std::nullopt, "http://127.0.0.1:9090/KOVAServer/" },
        { "empty", "", "http://127.0.0.1:9090/KOVAServer/" },
        { "set", "http://10.0.0.2:8080/KOVAServer/", "http://10.0.0.2:8080/KOVAServer/" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.variable)
            setenv(kVariable, c.variable->c_str(), 1);
        else
            unsetenv(kVariable);
        // Dropping the shared instances makes baseUrl read the environment again for this case,
        // instead of reusing an address from an earlier case.
        SharedInstances::resetAll();
        EXPECT_EQ(ServiceAddress::baseUrl(), c.baseUrl);
    }
}

}
}
