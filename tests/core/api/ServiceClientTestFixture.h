#pragma once

#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "service/lib/AccountEndpoints.h"
#include "tests/core/api/ApiServiceTestFixture.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {

// A test that acts as a logged-in subscriber of the stand-in service and calls one operation at a
// time:
//
//     logIn("13300000001");
//     auto bank = await<std::shared_ptr<ZAVFlowBank>>([](auto api, auto handler) { api->get_flowbank(handler); });
//     EXPECT_EQ(bank.code, 200);
class ServiceClientTest : public ApiServiceTest {
protected:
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

    // Calls the operation with a fresh client and waits for its one answer.
    template <class Result, class Call>
    Answer<Result> await(Call call)
    {
        Answer<Result> answer;
        call(std::make_shared<ZAVApi>(), answer.handler());
        waitFor(answer);
        return answer;
    }

    std::optional<ServiceRequest> lastRequest(const std::string& endpoint) const
    {
        auto found = requestsTo(endpoint);
        if (found.empty())
            return std::nullopt;
        return found.back();
    }

    // The log-out events, each recorded with the alert shown before it.
    long logouts() const
    {
        return std::count_if(events.begin(), events.end(), [](const std::string& event) { return event.starts_with("logoutFlow"); });
    }
};

}
