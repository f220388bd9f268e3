#pragma once

#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/api/ZAVForcedLogout.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "service/lib/AccountEndpoints.h"
#include "service/lib/StandInService.h"
#include "tests/support/PlatformTest.h"

#include <memory>
#include <optional>
#include <string>

namespace kovaline {

// A test of the service client against the stand-in service on loopback: the client's base
// address points at it, forced log-outs are counted, and `await` calls one operation and waits
// for its answer.
//
//     auto answer = await<std::shared_ptr<ZAVFlowBank>>([](auto api, auto handler) { api->get_flowbank(handler); });
//     EXPECT_EQ(answer.code, 200);
class ServiceClientTest : public PlatformTest {
protected:
    template <class Result>
    struct Answer {
        bool done = false;
        int32_t code = 0;
        std::optional<std::string> message;
        Result result {};
    };

    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(service.start());
        ZAVApiUtil::setServiceBaseUrl(service.baseUrl());
        ZAVForcedLogout::setLogoutFlow([this] { ++logouts; });
    }

    // Opens a session for the subscriber on the service and makes it the logged-in user.
    std::shared_ptr<ZAVLoginInfo> logIn(const std::string& phone)
    {
        auto info = service.withState([&](ServiceState& state) {
            return AccountEndpoints::loginInfo(*state.subscriber(phone), state.openSession(phone));
        });
        auto user = ZAVLoginInfo::fromJSON(info);
        ZAVContext::sharedContext()->setUser(user);
        return user;
    }

    template <class Result, class Call>
    Answer<Result> await(Call call)
    {
        auto answer = std::make_shared<Answer<Result>>();
        call(std::make_shared<ZAVApi>(), ZAVApiHandler<Result>([answer](int32_t code,
                                             const std::optional<std::string>& message, Result result) {
            *answer = { true, code, message, std::move(result) };
        }));
        EXPECT_TRUE(runUntil([&] { return answer->done; }));
        return *answer;
    }

    // The last request the service received for the endpoint.
    std::optional<ServiceRequest> lastRequest(const std::string& endpoint) const
    {
        auto requests = service.requests();
        for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
            if (request->endpoint == endpoint)
                return *request;
        }
        return std::nullopt;
    }

    StandInService service;
    int logouts = 0;
};

}
