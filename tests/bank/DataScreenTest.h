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
    // handled.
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
