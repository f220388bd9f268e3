#pragma once

#include "account/PasswordViewController.h"
#include "bank/BankNewViewController.h"
#include "core/model/ZAVFlowBank.h"
#include "core/session/ZAVContext.h"
#include "service/lib/Ledger.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"
#include "tests/bank/HomeScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovaline {

// The screens that move data out of the bank, reached as a logged-in user reaches them from the
// bank tab, with the bank the service holds for the user set by each test.
class DataScreenTest : public HomeScreenTest {
protected:
    static constexpr const char* kTradePassword = "135790";

    static BankEntry entry(const char* type, long long kb, bool giftable = true)
    {
        return { type, kb, 20260101, 20271231, giftable };
    }

    // The subscriber's bank in the service from now on.
    void setBank(std::vector<BankEntry> entries, const std::string& phone = kPhone)
    {
        service_.withState([&](ServiceState& state) { state.ledger().account(phone).bank = std::move(entries); });
    }

    // Opens the bank tab and waits for the bank it loads into the context.
    void openBankTab()
    {
        auto before = ZAVContext::sharedContext()->userBank();
        ASSERT_TRUE(screen_.tap("tab:1"));
        ASSERT_TRUE(waitFor([&] {
            auto bank = visible<BankNewViewController>();
            return bank && bank->bank() && bank->bank() != before;
        }));
        runFor(1);
    }

    // Sets the user's bank and shows the bank summary with that bank loaded: the user logs in
    // when needed, screens over the summary are taken off, and the summary loads or reloads.
    void showBank(std::vector<BankEntry> entries)
    {
        setBank(std::move(entries));
        if (!ZAVContext::sharedContext()->user())
            logIn();
        while (screen_.visibleController() && !visible<BankNewViewController>()
            && screen_.visibleController()->navigationController()
            && screen_.visibleController()->navigationController()->viewControllers().size() > 1)
            popVisible();
        auto bank = visible<BankNewViewController>();
        if (!bank) {
            openBankTab();
            return;
        }
        auto before = bank->bank();
        ASSERT_TRUE(screen_.tap("btnRefresh"));
        ASSERT_TRUE(waitFor([&] { return bank->bank() != before; }));
        runFor(1);
    }

    // The trade-password popup over the visible screen; nil when none.
    std::shared_ptr<PasswordViewController> popup() const
    {
        auto controller = screen_.visibleController();
        auto navigation = controller ? controller->navigationController() : nullptr;
        if (!navigation)
            return nullptr;
        auto popups = SUPopupViewController::popupViewControllers(*navigation);
        return popups.empty() ? nullptr : std::dynamic_pointer_cast<PasswordViewController>(popups.back());
    }

    // Types the digits in the popup and confirms them; waits until the endpoint's reply has been
    // handled, and what it asked for after.
    void confirmPassword(const std::string& digits, const std::string& endpoint)
    {
        size_t before = requestCount(endpoint);
        auto owner = screen_.visibleController();
        ASSERT_TRUE(popup());
        ASSERT_TRUE(screen_.clearText("tfRealPwd"));
        ASSERT_TRUE(screen_.type("tfRealPwd", digits));
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(SUProcessView::isShowingProgressView(*owner));
        ASSERT_TRUE(waitFor([&] { return requestCount(endpoint) > before && !SUProcessView::isShowingProgressView(*owner); }));
        runFor(1);
        settle();
    }

    // Types the digits and taps confirm twice before the service's reply, held back a moment,
    // lands: an impatient finger. Waits until the reply has been handled.
    void confirmTwice(const std::string& digits, const std::string& endpoint)
    {
        constexpr double kSlowReplySeconds = 0.3;
        auto owner = screen_.visibleController();
        ASSERT_TRUE(popup());
        service_.scriptNext(endpoint, ScriptedReply::afterDelay(kSlowReplySeconds));
        ASSERT_TRUE(screen_.type("tfRealPwd", digits));
        ASSERT_TRUE(screen_.tap("btnSure"));
        runUntilIdle();
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(waitFor([&] { return requestCount(endpoint) > 0 && !SUProcessView::isShowingProgressView(*owner); }));
        runFor(1);
    }

    // Taps the submit button. With an expected alert: the popup stays away, the alert shows the
    // text under the title and is closed, and so is the type sheet a missing type leaves under
    // it. Without: no alert, the popup shows and is cancelled.
    void submitExpecting(const std::string& button, const char* alert, const std::optional<std::string>& title)
    {
        ASSERT_TRUE(screen_.tap(button));
        runFor(1);
        if (!alert) {
            EXPECT_FALSE(screen_.alert());
            ASSERT_TRUE(popup());
            ASSERT_TRUE(screen_.tap("btnCancel"));
            runFor(1);
            return;
        }
        EXPECT_FALSE(popup());
        auto shown = screen_.alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->kind, AlertReading::Kind::Alert);
        EXPECT_EQ(shown->message, alert);
        EXPECT_EQ(shown->title, title);
        ASSERT_TRUE(screen_.tapAlertButton(0));
        if (auto sheet = screen_.alert()) {
            EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "取消" }));
            ASSERT_TRUE(screen_.tapAlertButton(0));
        }
    }

    // Runs the action, which waits for what it brings; the text of the short message it showed,
    // or "none".
    std::string shortMessageOf(const std::function<void()>& action)
    {
        auto before = shortMessages();
        action();
        auto after = shortMessages();
        return after.size() > before.size() ? after.back()->label()->text().value_or("") : "none";
    }

    double heldTotal(const std::shared_ptr<ZAVFlowType>& type) const
    {
        auto bank = ZAVContext::sharedContext()->userBank();
        if (!bank)
            return -1;
        const double totals[] = { bank->totalBdll(), bank->totalGnll(), bank->totalGjll(), bank->totalGnhmll(),
            bank->totalDx(), bank->totalYy(), bank->totalBdhmll() };
        auto index = ZAVFlowType::indexInAllFlowTypes(type);
        return index ? totals[*index] : -1;
    }
};

}
