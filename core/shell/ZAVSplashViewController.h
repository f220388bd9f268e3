#pragma once

#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SUWizardView.h"

#include <cstdint>
#include <memory>

// The first-run splash: three full-screen pages; a tap on the last page, or a swipe past it,
// opens the guide.
class ZAVSplashViewController : public SUBaseViewController, public SUWizardViewDelegate {
public:
    static constexpr int64_t kPageCount = 3;

    struct Outlets {
        std::weak_ptr<SUWizardView> wizard;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    std::optional<int64_t> pageCountsOfWizardView(SUWizardView& wizard);
    std::shared_ptr<UIView> wizardViewViewForPage(SUWizardView& wizard, int64_t page);
    void wizardViewDidClickPage(SUWizardView& wizard, int64_t page) override;
    void wizardViewDidFinished(SUWizardView& wizard) override;
    void finishWiard();

private:
    Outlets outlets_;
};
