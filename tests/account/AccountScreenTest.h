#pragma once

#include "core/session/ZAVPageFlow.h"
#include "platform/kits/ShortMessageView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITextField.h"
#include "tests/account/ServiceScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// An operator number nobody registered, and a number of another operator.
constexpr const char* kUnregisteredPhone = "13300000099";
constexpr const char* kForeignPhone = "13900000001";

// The account screens as a person works them: opened from the home screen, filled in and
// tapped through the automation driver, answered by the stand-in service.
//
//     openLogin();
//     submitLogin(kPhone, kPassword);
//     ASSERT_TRUE(waitForAlert());
class AccountScreenTest : public ServiceScreenTest {
protected:
    // The home screen's login button, as a user who is not logged in taps it.
    void openLogin()
    {
        ASSERT_TRUE(screen_.tap("btnLogin"));
        runFor(1);
        ASSERT_EQ(visibleScene(), "LoginViewController");
    }

    // Fills the login form afresh (an empty phone leaves a fixed phone as it is) and taps the
    // login button; waits until the reply has been handled.
    void submitLogin(const std::string& phone, const std::string& password)
    {
        if (!phone.empty())
            screen_.clearText("tfUsername");
        screen_.clearText("tfPwd");
        screen_.type("tfUsername", phone);
        screen_.type("tfPwd", password);
        ASSERT_TRUE(screen_.tap("btnLogin"));
        ASSERT_TRUE(waitFor([this] { return !isBusy(); }));
        runFor(1);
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
        screen_.visibleController()->navigationController()->popViewControllerAnimated(false);
        runFor(1);
    }

    std::string visibleScene() const
    {
        auto controller = screen_.visibleController();
        return controller ? controller->sceneIdentifier() : std::string();
    }

    template <class Controller>
    std::shared_ptr<Controller> visible() const
    {
        return std::dynamic_pointer_cast<Controller>(screen_.visibleController());
    }

    bool isBusy() const { return screen_.describe().find("\n  busy") != std::string::npos; }

    bool waitForAlert()
    {
        return waitFor([this] { return screen_.alert().has_value(); });
    }
    // Waits for an alert, reads its message and closes it with its first button; "none" when
    // no alert came.
    std::string dismissAlert()
    {
        if (!waitForAlert())
            return "none";
        auto message = screen_.alert()->message.value_or("");
        screen_.tapAlertButton(0);
        runUntilIdle();
        return message;
    }

    // The short messages on screen, oldest first.
    std::vector<std::shared_ptr<ShortMessageView>> shortMessages() const
    {
        std::vector<std::shared_ptr<ShortMessageView>> found;
        if (auto window = UIApplication::sharedApplication()->keyWindow())
            collectShortMessages(*window, found);
        return found;
    }
    // Runs the action and waits for the short message it brings; its text, or "none".
    std::string shortMessageAfter(const std::function<void()>& action)
    {
        auto before = shortMessages();
        action();
        std::shared_ptr<ShortMessageView> added;
        waitFor([&] {
            for (const auto& message : shortMessages()) {
                if (std::find(before.begin(), before.end(), message) == before.end())
                    added = message;
            }
            return added != nullptr;
        });
        return added ? added->label()->text().value_or("") : "none";
    }

    // The text of a text field on screen.
    std::string text(const std::string& identifier) const { return screen_.find<UITextField>(identifier)->text(); }

    // Taps the screen's code button, which must tell "发送成功", and reads the code the service
    // sent to the phone, as the user reads the message.
    std::string smsCode(const std::string& phone)
    {
        EXPECT_EQ(shortMessageAfter([this] { EXPECT_TRUE(screen_.tap("btnVCode")); }), "发送成功");
        return service_.withState([&](ServiceState& state) { return state.smsCode(phone).value_or(""); });
    }

    std::vector<ServiceRequest> requestsTo(const std::string& endpoint) const { return service_.requestsTo(endpoint); }

private:
    static void collectShortMessages(const UIView& view, std::vector<std::shared_ptr<ShortMessageView>>& found)
    {
        for (const auto& subview : view.subviews()) {
            if (auto message = std::dynamic_pointer_cast<ShortMessageView>(subview))
                found.push_back(message);
            collectShortMessages(*subview, found);
        }
    }
};

}
