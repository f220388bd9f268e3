/*
 * Ties a spend to the bank held when it began: on success the amount leaves that same bank, or, if
 * another bank replaced it in the meantime, the bank is fetched afresh.
 */
#include "core/session/HeldBankSpend.h"

#include "core/api/ZAVApi.h"
#include "core/model/ZAVFlowBank.h"
#include "core/session/ZAVContext.h"

namespace kovaline {

HeldBankSpend::HeldBankSpend()
    : heldAtStart_(ZAVContext::sharedContext()->userBank())
{
}

void HeldBankSpend::succeeded(double kilobytes, const std::shared_ptr<ZAVFlowType>& type) const
{
    const auto& held = ZAVContext::sharedContext()->userBank();
    if (!held)
        return;
    // Compares the objects themselves, so any reply that set a new bank counts as a replacement,
    // even with equal amounts.
    if (held == heldAtStart_) {
        held->reduceData(kilobytes, type);
        return;
    }
    reload();
}

void HeldBankSpend::reload()
{
    std::make_shared<ZAVApi>()->get_flowbank([](int32_t code, const std::optional<std::string>&, std::shared_ptr<ZAVFlowBank> bank) {
        // A code of 1 or more with a bank is success; anything else leaves the held bank as it
        // was.
        if (code >= 1 && bank)
            ZAVContext::sharedContext()->setUserBank(bank);
    });
}

}
