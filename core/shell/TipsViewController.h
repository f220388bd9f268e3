#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>
#include <optional>
#include <string>

// A popup with one text the home screen tells after a login; the text may be set before or
// after the view loads.
class TipsViewController : public SUBaseViewController {
public:
    struct Outlets {
        std::weak_ptr<UILabel> lblTips;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;
    void onCloseClicked(UIControl& sender);

    const std::optional<std::string>& tips() const { return tips_; }
    void setTips(std::optional<std::string> tips);

private:
    std::optional<std::string> tips_;
    Outlets outlets_;
};
