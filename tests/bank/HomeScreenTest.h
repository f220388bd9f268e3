#pragma once

#include "bank/HomeViewController.h"
#include "core/model/ZAVUser.h"
#include "core/session/ZAVContext.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "service/lib/AccountEndpoints.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovaline {

// The home screen of the main scene against the stand-in service.
class HomeScreenTest : public ScreenTest {
protected:
    // Runs the action and waits until the two data replies it brings (a new bank and new usable
    // data in the context) have been shown.
    bool waitForDataAfter(const std::function<void()>& action)
    {
        auto context = ZAVContext::sharedContext();
        auto bank = context->userBank();
        auto flows = context->userFlows();
        action();
        return waitFor([&] {
            return context->userBank() && context->userBank() != bank && context->userFlows() && context->userFlows() != flows;
        });
    }

    // A registered user of the service, as the recent recipients keep one.
    static std::shared_ptr<ZAVUser> registeredUser(const std::string& name, const std::string& phone)
    {
        auto user = std::make_shared<ZAVUser>();
        user->setName(name);
        user->setPhonenumber(phone);
        user->setIsRegist(true);
        return user;
    }

    std::shared_ptr<HomeViewController> home() const
    {
        return std::dynamic_pointer_cast<HomeViewController>(ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(0)->viewControllers().front());
    }

    // The texts a label drew at its last display pass, run by run.
    static std::vector<std::string> drawnTexts(const UIView& view)
    {
        std::vector<std::string> texts;
        if (auto contents = view.layer()->contents()) {
            for (const auto& text : contents->operationsOfKind<CGContext::DrawText>())
                texts.push_back(text.text);
        }
        return texts;
    }

    // A login reply of the service for the subscriber, with a session it knows, changed by `edit`.
    ScriptedReply loginReply(const std::function<void(nlohmann::json&)>& edit)
    {
        auto info = service_.withState([](ServiceState& state) {
            return AccountEndpoints::loginInfo(*state.subscriber(kPhone), state.openSession(kPhone));
        });
        edit(info);
        return ScriptedReply::withStatus(200, "登录成功", info);
    }
};

}
