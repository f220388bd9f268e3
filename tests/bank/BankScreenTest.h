#pragma once

#include "bank/BankNewViewController.h"
#include "bank/HomeViewController.h"
#include "bank/SendListAllViewController.h"
#include "bank/ValidDataViewController.h"
#include "core/model/ZAVUser.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "service/lib/AccountEndpoints.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// The home, bank and usable-data tabs of the main scene and the screens they open, answered by
// the stand-in service or by scripted replies.
class BankScreenTest : public ScreenTest {
protected:
    std::shared_ptr<HomeViewController> home() const
    {
        return std::dynamic_pointer_cast<HomeViewController>(ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(0)->viewControllers().front());
    }
    std::shared_ptr<BankNewViewController> bankScreen() const { return visible<BankNewViewController>(); }

    // Taps the usable-data tab and waits for the accounts its screen asked for when it loaded.
    void openUsableDataTab()
    {
        ASSERT_TRUE(screen_.tap("tab:2"));
        ASSERT_TRUE(waitFor([&] { return visible<ValidDataViewController>() && visible<ValidDataViewController>()->bank(); }));
        runFor(1);
    }

    // Taps the bank summary's give button and waits until the full picker shows its sections.
    void openFullPicker()
    {
        ASSERT_TRUE(screen_.tap("btnSendData"));
        ASSERT_TRUE(waitFor([&] {
            auto picker = visible<SendListAllViewController>();
            return picker && !picker->contacts().empty();
        }));
    }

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

    struct ControlCase {
        const char* control;
        bool fullLogin;
        const char* scene;
    };
    // Case by case: logs in by user password or by SMS random password, opens the screen, taps
    // the control and expects the scene on top (the login screen after the page flow's warning);
    // then ends the case.
    void expectControlsOpen(const std::function<void()>& open, const std::vector<ControlCase>& cases)
    {
        const std::string login = "LoginViewController";
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.control << " " << c.fullLogin);
            if (c.fullLogin)
                logIn();
            else
                logInWithRandomPassword();
            open();
            ASSERT_TRUE(screen_.tap(c.control));
            runFor(1);
            if (c.scene == login) {
                EXPECT_EQ(dismissAlert(), "请使用用户密码重新登录") << "the page flow's warning";
            }
            EXPECT_EQ(visibleScene(), c.scene);
            if (c.scene == login)
                closePresented();
            endCase();
        }
    }

    // One entry of a bank reply; the service sends 0 for a giftable entry.
    static nlohmann::json replyEntry(const char* type, double kb, long long endTime, bool giftable = true)
    {
        return { { "type", type }, { "flow_number", kb }, { "endTime", endTime }, { "can_present", giftable ? "0" : "1" } };
    }

    // A bank reply with the totals received and given away and the entries.
    static ScriptedReply bankReply(double given, double giving, nlohmann::json list)
    {
        return ScriptedReply::withStatus(1, "查询成功",
            nlohmann::json { { "time", 20261212 }, { "given", given }, { "giving", giving }, { "list", std::move(list) } });
    }
};

}
