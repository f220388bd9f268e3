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
    void viewDidLoad() override;
    void onCloseClicked(UIControl& sender);

    const std::optional<std::string>& tips() const { return tips_; }
    void setTips(std::optional<std::string> tips);
    std::shared_ptr<UILabel> lblTips() const { return lblTips_.lock(); }
    void setLblTips(const std::shared_ptr<UILabel>& label) { lblTips_ = label; }

private:
    std::optional<std::string> tips_;
    std::weak_ptr<UILabel> lblTips_;
};
