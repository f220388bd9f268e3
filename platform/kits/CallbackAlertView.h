#pragma once

#include "platform/uikit/UIAlertView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// A platform alert whose button taps go to a callback instead of a delegate:
//
//     CallbackAlertView::show("", message, "取消", { "确定" }, [weakSelf](long index) { ... });
class CallbackAlertView {
public:
    using Tapped = std::function<void(long buttonIndex)>;

    // Shows the alert (the cancel button at index 0) and answers it.
    static std::shared_ptr<UIAlertView> show(std::optional<std::string> title, std::optional<std::string> message,
        std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles, Tapped tapped);
};

}
