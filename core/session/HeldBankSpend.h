#pragma once

#include <memory>

class ZAVFlowBank;
class ZAVFlowType;

namespace kovaline {

// The held bank around one spend (a draw, a gift, a red packet). A spend that succeeds takes its
// amount off the bank held when it began. If a bank reply replaced that bank while the spend was
// in flight, the reply may already count the spend, and taking the amount off it again would show
// it twice: the bank is then asked for again instead.
class HeldBankSpend {
public:
    // Notes the bank held now, as the spend is sent.
    HeldBankSpend();

    // The spend succeeded: the amount in kilobytes of the type leaves the held bank.
    void succeeded(double kilobytes, const std::shared_ptr<ZAVFlowType>& type) const;

    // Asks the service for the bank and holds what it answers; a failed answer keeps the bank.
    static void reload();

private:
    std::shared_ptr<ZAVFlowBank> heldAtStart_;
};

}
