#pragma once

#include "shared_utils/ui/SUWizardViewDataDelegate.h"

#include <memory>
#include <optional>

namespace kovaline {

// Passes a wizard's page questions on to an owner held weakly. A wizard holds its data source
// strongly; a screen whose view holds the wizard would otherwise keep itself alive.
//
//     wizard->setDataSourse(std::make_shared<kovaline::SUWizardWeakDataSource<BankViewController>>(screen));
template <class Owner>
class SUWizardWeakDataSource : public SUWizardViewDataDelegate {
public:
    explicit SUWizardWeakDataSource(std::weak_ptr<Owner> owner)
        : owner_(std::move(owner))
    {
    }

    std::optional<std::int64_t> pageCountsOfWizardView(SUWizardView& wizard) override
    {
        auto owner = owner_.lock();
        return owner ? owner->pageCountsOfWizardView(wizard) : std::nullopt;
    }

    std::optional<std::shared_ptr<UIView>> wizardViewViewForPage(SUWizardView& wizard, std::int64_t page) override
    {
        auto owner = owner_.lock();
        if (!owner)
            return std::nullopt;
        return owner->wizardViewViewForPage(wizard, page);
    }

private:
    std::weak_ptr<Owner> owner_;
};

}
