#pragma once

#include "core/api/ZAVApiUtil.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/automation/Screen.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "resources/ApplicationResources.h"
#include "service/lib/StandInService.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// A seeded subscriber of the stand-in service, an operator number nobody registered, and a
// number of another operator.
constexpr const char* kSubscriberPhone = "13300000001";
constexpr const char* kSubscriberPassword = "Kova2026";
constexpr const char* kUnregisteredPhone = "13300000099";
constexpr const char* kForeignPhone = "13900000001";

// The application's "Main" storyboard on screen, its main tab controller in the key window,
// talking to the stand-in service on a free port. Tests act through the automation driver:
//
//     openLogin();
//     screen.type("tfUsername", kSubscriberPhone);
//     screen.tap("btnLogin");
//     ASSERT_TRUE(waitForAlert());
class AccountScreenTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(service.start());
        ZAVApiUtil::setServiceBaseUrl(service.baseUrl());
        ApplicationResources::registerAll();
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->setRootViewController(UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController());
        window_->makeKeyAndVisible();
        runUntilIdle();
    }

    void TearDown() override
    {
        service.stop();
        PlatformTest::TearDown();
    }

    // The home screen's login button, as a user who is not logged in taps it.
    void openLogin()
    {
        ASSERT_TRUE(screen.tap("btnLogin"));
        runFor(1);
        ASSERT_EQ(visibleScene(), "LoginViewController");
    }

    // Fills the login form afresh (an empty phone leaves a fixed phone as it is) and taps the
    // login button; waits until the reply has been handled.
    void logIn(const std::string& phone, const std::string& password)
    {
        if (!phone.empty())
            clear("tfUsername");
        clear("tfPwd");
        screen.type("tfUsername", phone);
        screen.type("tfPwd", password);
        ASSERT_TRUE(screen.tap("btnLogin"));
        ASSERT_TRUE(waitUntil([this] { return !isBusy(); }));
        runFor(1);
    }

    // Empties a text field, as a user clears it before typing.
    void clear(const std::string& identifier)
    {
        if (auto field = screen.find<UITextField>(identifier))
            field->setText("");
    }

    // Closes whatever is presented over the tab controller, as the end of a case.
    void closePresented()
    {
        ZAVPageFlow::sharedPageflow()->tabController()->dismissViewControllerAnimated(false);
        runFor(1);
    }

    // Takes the screen on top off its navigation stack, as the end of a case.
    void popVisible()
    {
        screen.visibleController()->navigationController()->popViewControllerAnimated(false);
        runFor(1);
    }

    std::string visibleScene() const
    {
        auto controller = screen.visibleController();
        return controller ? controller->sceneIdentifier() : std::string();
    }

    template <class Controller>
    std::shared_ptr<Controller> visible() const
    {
        return std::dynamic_pointer_cast<Controller>(screen.visibleController());
    }

    bool isBusy() const { return screen.describe().find("\n  busy") != std::string::npos; }

    bool waitUntil(const std::function<bool()>& condition) { return runUntil(condition); }
    bool waitForAlert()
    {
        return runUntil([this] { return screen.alert().has_value(); });
    }
    // The message of the alert on screen; "none" without one.
    std::string alertMessage() const
    {
        auto alert = screen.alert();
        return alert ? alert->message.value_or("") : "none";
    }
    // Waits for an alert, reads its message and closes it with its first button.
    std::string dismissAlert()
    {
        if (!waitForAlert())
            return "none";
        auto message = alertMessage();
        screen.tapAlertButton(0);
        runUntilIdle();
        return message;
    }

    // The short message on screen; empty when none shows.
    std::string toastText() const
    {
        auto toast = screen.find("toast");
        auto label = toast && !toast->subviews().empty() ? std::dynamic_pointer_cast<UILabel>(toast->subviews().front()) : nullptr;
        return label ? label->text().value_or("") : std::string();
    }
    bool waitForToast()
    {
        return runUntil([this] { return !toastText().empty(); });
    }

    std::vector<ServiceRequest> requestsTo(const std::string& endpoint) const { return service.requestsTo(endpoint); }

    StandInService service;
    Screen screen;

private:
    std::shared_ptr<UIWindow> window_;
};

}
