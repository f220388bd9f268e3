#pragma once

#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiLog.h"
#include "core/api/ZAVForcedLogout.h"
#include "core/model/ServiceAddress.h"
#include "core/session/ZAVContext.h"
#include "platform/uikit/ModalPanel.h"
#include "platform/uikit/UIAlertView.h"
#include "service/lib/StandInService.h"
#include "shared_utils/log/SULog.h"
#include "tests/support/LogRecorder.h"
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
        ServiceAddress::setBaseUrl(service.baseUrl());
        auto recorder = std::make_shared<LogRecorder>();
        logLines = &recorder->lines;
        SULog::setHandler(recorder);
        SULog::setLogEnable(true);
        ZAVContext::provideApiSession();
        ZAVForcedLogout::setLogoutFlow([this] { events.push_back("logoutFlow " + shownAlertMessage()); });
    }

    template <class Result>
    void waitFor(const Answer<Result>& answer)
    {
        ASSERT_TRUE(runUntil([&] { return answer.calls > 0; }, "the handler's answer"));
        runUntilIdle();
        EXPECT_EQ(answer.calls, 1);
    }

    std::vector<ServiceRequest> requestsTo(const std::string& endpoint) const { return service.requestsTo(endpoint); }

    // The message of the alert on screen, "none" without one.
    static std::string shownAlertMessage()
    {
        auto panels = ModalPanel::panelsOnScreen();
        auto alert = panels.empty() ? nullptr : std::dynamic_pointer_cast<UIAlertView>(panels.back());
        return alert ? alert->message().value_or("") : "none";
    }

    StandInService service;
    // The logger's messages: "<tag>::<text>".
    std::vector<std::string>* logLines = nullptr;
    std::vector<std::string> events;
};

}
