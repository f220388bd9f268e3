#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kovaline {

// The short self-dismissing message: a rounded box with one text near the bottom of a view,
// gone by itself after a few seconds. It takes no touches, so the screen under it stays usable.
//
//     ToastView::showInView(navigationController()->view(), "发送成功");
class ToastView : public UIView {
public:
    static constexpr double kShownSeconds = 2.0;
    static constexpr const char* kIdentifier = "toast";

    // Adds the message as the last subview of the host and removes it after the time shown;
    // nil when there is no host.
    static std::shared_ptr<ToastView> showInView(const std::shared_ptr<UIView>& host, const std::string& text,
        double seconds = kShownSeconds);

    const std::shared_ptr<UILabel>& label() const { return label_; }
    // Takes the message away now; harmless when it has gone.
    void hide();

private:
    std::shared_ptr<UILabel> label_;
    uint64_t pendingHide_ = 0;
};

}
