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

    void viewDidLoad() override;

    std::optional<int64_t> pageCountsOfWizardView(SUWizardView& wizard);
    std::shared_ptr<UIView> wizardViewViewForPage(SUWizardView& wizard, int64_t page);
    void wizardViewDidClickPage(SUWizardView& wizard, int64_t page) override;
    void wizardViewDidFinished(SUWizardView& wizard) override;
    void finishWiard();

    std::shared_ptr<SUWizardView> wizard() const { return wizard_.lock(); }
    void setWizard(const std::shared_ptr<SUWizardView>& wizard) { wizard_ = wizard; }

private:
    std::weak_ptr<SUWizardView> wizard_;
};
