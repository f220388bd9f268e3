#pragma once

#include "bank/BankNewViewController.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UITableViewCell.h"
#include "tests/bank/HomeScreenTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// The bank and usable-data tabs of a logged-in user: the screens at their roots and the screens
// they open, answered by the stand-in service or by scripted replies.
class BankScreenTest : public HomeScreenTest {
protected:
    // Opens the bank tab and waits for the bank the summary asked for when it loaded.
    void openBank()
    {
        ASSERT_TRUE(screen_.tap("tab:1"));
        settle();
        ASSERT_TRUE(bankScreen() && bankScreen()->bank());
        runFor(1);
    }

    std::shared_ptr<BankNewViewController> bankScreen() const { return visible<BankNewViewController>(); }

    struct ControlCase {
        const char* control;
        bool fullLogin;
        const char* scene;
    };
    // Case by case: logs in by user password or by SMS random password, opens the screen, taps
    // the control and expects the scene on top (the login screen after the page flow's warning);
    // then leaves the bank tab at its root and logs out.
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
            ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(1)->popToRootViewControllerAnimated(false);
            ZAVPageFlow::sharedPageflow()->logoutFlow();
            closePresented();
        }
    }

    // The row of the screen's one-section table; nullptr past its last row.
    std::shared_ptr<UITableViewCell> rowCell(long row) const
    {
        return screen_.find<UITableViewCell>("row:0." + std::to_string(row));
    }
    // Taps the row where its subview with the tag lies, as a finger lands on its button.
    void tapInRow(long row, long tag)
    {
        auto cell = rowCell(row);
        ASSERT_TRUE(cell);
        auto button = cell->viewWithTag(tag);
        ASSERT_TRUE(button);
        CGRect frame = button->convertRectToView(button->bounds(), cell.get());
        ASSERT_TRUE(screen_.tap("row:0." + std::to_string(row), CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame))));
        runFor(1);
    }

    // One entry of a bank reply; the service sends 0 for a giftable entry.
    static nlohmann::json entry(const char* type, double kb, long long endTime, bool giftable = true)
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
