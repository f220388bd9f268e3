/*
 * Sets up a screen test fixture: it starts the in-process service, points the client's base URL at
 * it, and shows the Main storyboard's initial controller in a key window. The login helpers call
 * the client's login, hand the answered user to the page flow, and run the loop until the callback
 * has run. The request helpers search the service's recorded requests by endpoint. SetUp starts
 * the service before it reads its base URL and builds the window, and TearDown stops the service
 * before it releases the window.
 */
#include "tests/account/ServiceScreenTest.h"

#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "service/lib/ServiceDigest.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"

#include <algorithm>

namespace kovaline {

void ServiceScreenTest::SetUp()
{
    ApplicationTest::SetUp();
    // ASSERT_TRUE returns from SetUp on failure, so if the service does not start, no base URL or
    // window is set up.
    ASSERT_TRUE(service_.start());
    ZAVApiUtil::setServiceBaseUrl(service_.baseUrl());
    window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
    window_->setRootViewController(UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController());
    window_->makeKeyAndVisible();
    // Lets the initial controller load before any test step taps it.
    runUntilIdle();
}

void ServiceScreenTest::TearDown()
{
    service_.stop();
    window_.reset();
    ApplicationTest::TearDown();
}

void ServiceScreenTest::logIn(const std::string& phone, const std::string& password)
{
    logInWith(phone, password, false);
}

void ServiceScreenTest::logInWithRandomPassword(const std::string& phone)
{
    // The service state creates the random password, and the same value is then sent as the login
    // password.
    auto random = service_.withState([&](ServiceState& state) { return state.sendRandomPassword(phone); });
    logInWith(phone, random, true);
}

void ServiceScreenTest::logInWith(const std::string& phone, const std::string& password, bool randomPassword)
{
    bool answered = false;
    // The callback captures `answered` by reference, and the wait below keeps this frame alive
    // until it runs; ASSERT_EQ inside it returns only from the lambda.
    std::make_shared<ZAVApi>()->login(phone, password, randomPassword, false, "KOVA",
        [&](int32_t code, const std::optional<std::string>&, std::shared_ptr<ZAVLoginInfo> user) {
            answered = true;
            ASSERT_EQ(code, 200);
            // The third argument is true only for a password login, which gives a full login.
            ZAVPageFlow::sharedPageflow()->loginFlowWithUser(user, password, !randomPassword);
            // The login screen keeps the random password, which an account switch sends again.
            if (randomPassword)
                ZAVContext::sharedContext()->setVcode(password);
        });
    ASSERT_TRUE(waitFor([&] { return answered; }));
}

void ServiceScreenTest::addSubscriber(const std::string& phone, const std::string& password, const std::string& tradePassword)
{
    Subscriber subscriber;
    subscriber.phone = phone;
    subscriber.passwordDigest = ServiceDigest::md5(password);
    if (!tradePassword.empty())
        subscriber.tradePasswordDigest = ServiceDigest::md5(tradePassword);
    subscriber.nickname = "新用户";
    service_.withState([&](ServiceState& state) { state.addSubscriber(subscriber); });
}

bool ServiceScreenTest::waitFor(const std::function<bool()>& condition)
{
    // The result is taken before runUntilIdle, so work that idling triggers afterwards does not
    // change it.
    bool met = runUntil(condition);
    runUntilIdle();
    return met;
}

size_t ServiceScreenTest::requestCount(const std::string& endpoint) const
{
    auto requests = service_.requests();
    return std::count_if(requests.begin(), requests.end(), [&](const auto& request) { return request.endpoint == endpoint; });
}

ServiceRequest ServiceScreenTest::lastRequest(const std::string& endpoint) const
{
    auto requests = service_.requests();
    auto found = std::find_if(requests.rbegin(), requests.rend(), [&](const auto& request) { return request.endpoint == endpoint; });
    // Searching from the back finds the latest match; when nothing matches, a default
    // ServiceRequest is returned.
    return found == requests.rend() ? ServiceRequest {} : *found;
}

std::string ServiceScreenTest::labelText(const std::string& identifier) const
{
    auto label = screen_.find<UILabel>(identifier);
    // Both a missing label and a label without text give "".
    return label ? label->text().value_or("") : std::string();
}

}
