#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIImage;
class UIViewController;

// The application's two share actions: a red packet just made, and the application itself.
// Each hands one piece of content to the sharing kit, which shows its sheet over the calling
// screen; the outcome is told in an alert and then to the completion (YES shared, NO failed;
// not called when the user cancels).
//
//     ShareUtils::shareRedPaperId(info->rpId(), info->count(), info->size(), controller,
//         [](bool shared) { if (shared) leave(); });
class ShareUtils {
public:
    using Completion = std::function<void(bool success)>;

    // The count is not used; the amount is the packet's data in kilobytes.
    static void shareRedPaperId(const std::string& redPaperId, const std::string& count, double flow,
        const std::weak_ptr<UIViewController>& inViewController, Completion withBlock);
    // The picture and title are not used: the application's content is fixed.
    static void shareWithImage(const std::shared_ptr<UIImage>& image, const std::optional<std::string>& title,
        const std::weak_ptr<UIViewController>& inViewController, Completion withBlock);
};
