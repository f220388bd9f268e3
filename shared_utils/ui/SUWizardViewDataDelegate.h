#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class SUWizardView;
class UIView;

// Supplies a wizard's pages. An operation answering nullopt is taken as not answered.
class SUWizardViewDataDelegate {
public:
    virtual ~SUWizardViewDataDelegate() = default;
    virtual std::optional<std::int64_t> pageCountsOfWizardView(SUWizardView&) { return std::nullopt; }
    virtual std::optional<std::shared_ptr<UIView>> wizardViewViewForPage(SUWizardView&, std::int64_t) { return std::nullopt; }
};
