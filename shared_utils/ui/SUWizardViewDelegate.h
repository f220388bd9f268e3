#pragma once

#include <cstdint>

class SUWizardView;

// Hears of taps on a wizard's pages, of page changes and of the swipe past the last page.
class SUWizardViewDelegate {
public:
    virtual ~SUWizardViewDelegate() = default;
    virtual void wizardViewDidClickPage(SUWizardView&, std::int64_t) { }
    virtual void wizardViewDidFinished(SUWizardView&) { }
    virtual void wizardViewDidScrollToPage(SUWizardView&, std::int64_t) { }
};
