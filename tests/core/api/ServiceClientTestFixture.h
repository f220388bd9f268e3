#pragma once

#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "service/lib/AccountEndpoints.h"
#include "tests/core/api/ApiServiceTestFixture.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// The seeded subscribers of the built-in state: one with a bank and a trade password, and a friend.
constexpr const char* kSubscriberPhone = "13300000001";
constexpr const char* kSubscriberPassword = "Kova2026";
constexpr const char* kSubscriberTradePassword = "135790";
constexpr const char* kFriendPhone = "18900000002";
// Kilobytes in a megabyte: amounts in results are kilobytes.
constexpr double kMB = 1024;

template <class Record>
using RecordList = std::optional<std::vector<std::shared_ptr<Record>>>;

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
        // Shared with the handler, so that an answer given up on never lands in the next call's.
        auto answer = std::make_shared<Answer<Result>>();
        call(std::make_shared<ZAVApi>(), [answer](int32_t code, const std::optional<std::string>& message, Result result) {
            answer->handler()(code, message, std::move(result));
        });
        waitFor(*answer);
        return *answer;
    }

    std::optional<ServiceRequest> lastRequest(const std::string& endpoint) const
    {
        auto found = requestsTo(endpoint);
        if (found.empty())
            return std::nullopt;
        return found.back();
    }

    long logouts() const
    {
        return std::count_if(events.begin(), events.end(), [](const auto& event) { return event.starts_with("logoutFlow"); });
    }
};

}
