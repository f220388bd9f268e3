#pragma once

#include "platform/automation/Screen.h"
#include "platform/uikit/UIWindow.h"
#include "service/lib/StandInService.h"
#include "tests/support/ApplicationTest.h"

#include <memory>
#include <string>

namespace kovaline {

// The application's main scene in a key window, talking to the stand-in service started in
// this process, on virtual time. A test logs in as a subscriber and drives the screens through
// `screen_`.
class ServiceScreenTest : public ApplicationTest {
protected:
    static constexpr const char* kPhone = "13300000001";
    static constexpr const char* kPassword = "Kova2026";

    void SetUp() override;
    void TearDown() override;

    // Logs in through the client and the page flow's login end, as the automatic login does.
    void logIn(const std::string& phone = kPhone, const std::string& password = kPassword);
    // The same with the SMS random password the service sends: a login that is not full.
    void logInWithRandomPassword(const std::string& phone = kPhone);
    // Adds a subscriber to the service; without a trade password unless one is given.
    void addSubscriber(const std::string& phone, const std::string& password, const std::string& tradePassword = "");

    // Runs the loop until the condition holds, the replies of the service included.
    bool waitFor(const std::function<bool()>& condition);
    // The number of requests the service received for the endpoint.
    size_t requestCount(const std::string& endpoint) const;
    // The last request the service received for the endpoint; an empty one when none.
    ServiceRequest lastRequest(const std::string& endpoint) const;
    // The text a label with the identifier shows on screen; empty when none.
    std::string labelText(const std::string& identifier) const;

    void logInWith(const std::string& phone, const std::string& password, bool randomPassword);

    StandInService service_;
    std::shared_ptr<UIWindow> window_;
    Screen screen_;
};

}
