#pragma once

#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiLog.h"
#include "core/api/ZAVApiUtil.h"
#include "core/api/ZAVForcedLogout.h"
#include "service/lib/StandInService.h"
#include "tests/support/PlatformTest.h"

#include <string>
#include <vector>

namespace kovaline {

// One handler answer as a test reads it.
template <class Result>
struct Answer {
    int calls = 0;
    int32_t code = 0;
    std::optional<std::string> message;
    Result result {};

    ZAVApiHandler<Result> handler()
    {
        return [this](int32_t c, const std::optional<std::string>& m, Result r) {
            ++calls;
            code = c;
            message = m;
            result = std::move(r);
        };
    }
};

// A test against the stand-in service on an ephemeral port, with the client's log lines and the
// forced log-out steps recorded in order.
class ApiServiceTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(service.start());
        ZAVApiUtil::setServiceBaseUrl(service.baseUrl());
        ZAVApiLog::setSink([this](int, const std::string& tag, const std::string& message) {
            logLines.push_back(tag + " " + message);
        });
        ZAVForcedLogout::setAlert([this](const std::string& message) { events.push_back("alert " + message); });
        ZAVForcedLogout::setLogoutFlow([this] { events.push_back("logoutFlow"); });
    }

    template <class Result>
    void waitFor(const Answer<Result>& answer)
    {
        ASSERT_TRUE(runUntil([&] { return answer.calls > 0; }));
        runUntilIdle();
        EXPECT_EQ(answer.calls, 1);
    }

    std::vector<ServiceRequest> requestsTo(const std::string& endpoint) const
    {
        std::vector<ServiceRequest> found;
        for (auto& request : service.requests()) {
            if (request.endpoint == endpoint)
                found.push_back(request);
        }
        return found;
    }

    StandInService service;
    std::vector<std::string> logLines;
    std::vector<std::string> events;
};

}
