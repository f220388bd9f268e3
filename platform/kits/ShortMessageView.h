#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <string>

namespace kovaline {

// A short message in a dark rounded box near the bottom of a view, which fades out and goes
// away by itself; it takes no touches. Screens show service failures and SMS results with it:
//
//     ShortMessageView::showInView(navigationController()->view(), "发送成功");
class ShortMessageView : public UIView {
public:
    static constexpr double kShownSeconds = 2.0;
    static constexpr double kFadeSeconds = 0.3;

    // Adds a new message on top of the host; nothing without a host.
    static std::shared_ptr<ShortMessageView> showInView(const std::shared_ptr<UIView>& host, const std::string& text);

    const std::shared_ptr<UILabel>& label() const { return label_; }

private:
    void hideLater();

    std::shared_ptr<UILabel> label_;
};

}
