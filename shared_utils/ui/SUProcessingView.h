#pragma once

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "shared_utils/ui/SUProgressView.h"

#include <memory>
#include <optional>
#include <string>

// The busy indicator: a dark rounded box with a white spinner in the middle of a host view, on
// a transparent layer over the whole host that swallows touches when shown as a mask;
// optionally with a percentage, a progress bar and a text. It holds its host weakly.
class SUProcessingView : public UIView {
public:
    // A new indicator shown over the host (as a mask unless told otherwise).
    static std::shared_ptr<SUProcessingView> showWithView(const std::shared_ptr<UIView>& host);
    static std::shared_ptr<SUProcessingView> showWithView(const std::shared_ptr<UIView>& host, bool isMaskView);
    // The indicator over the frontmost window (one already there is given back instead).
    static std::shared_ptr<SUProcessingView> showOnKeywindow();
    // Removes every indicator that is a direct subview of a window.
    static void hiddenFromKeyWindow();
    // Removes the first direct subview of class T; its index before removal, 0 when none.
    template <class T = SUProcessingView>
    static size_t hiddenWith(const std::shared_ptr<UIView>& view);
    template <class T = SUProcessingView>
    static void hiddenAllProcessViewWithView(const std::shared_ptr<UIView>& view);

    // A new indicator over the host's bounds, not yet shown.
    static std::shared_ptr<SUProcessingView> initWithView(const std::shared_ptr<UIView>& host);
    void initWithFrame(const CGRect& frame) override;

    void show();
    // Adds the indicator as the host's last subview; nothing when the host is gone.
    void showIsMaskView(bool isMaskView);
    void hidden();

    void setText(const std::optional<std::string>& text);
    void setProgress(float progress);
    void setShowProgresNumber(bool show);
    void setShowProgresNumber(bool show, bool reloadLayout);
    void setShowProgressView(bool show);
    void setContentInsets(const UIEdgeInsets& insets);
    // The layout pass of the box's content.
    void reloadSubviews();

    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<UIActivityIndicatorView>& activity() const { return activity_; }
    const std::shared_ptr<UILabel>& progressLabel() const { return progressLabel_; }
    const std::shared_ptr<UILabel>& textLabel() const { return textLabel_; }
    const std::shared_ptr<SUProgressView>& progressView() const { return progressView_; }
    bool showProgresNumber() const { return showProgresNumber_; }
    bool showProgressView() const { return showProgressView_; }
    float progress() const { return progress_; }
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    const std::optional<std::string>& text() const { return text_; }
    const UIEdgeInsets& contentInsets() const { return contentInsets_; }

private:
    std::string percentText() const;
    void setContentFrame(const CGRect& frame);

    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIActivityIndicatorView> activity_;
    std::shared_ptr<UILabel> progressLabel_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<SUProgressView> progressView_;
    bool showProgresNumber_ = false;
    bool showProgressView_ = false;
    float progress_ = 0;
    std::weak_ptr<UIView> view_;
    std::optional<std::string> text_;
    UIEdgeInsets contentInsets_;
};

template <class T>
size_t SUProcessingView::hiddenWith(const std::shared_ptr<UIView>& view)
{
    const auto& subviews = view->subviews();
    for (size_t index = 0; index < subviews.size(); ++index) {
        if (std::dynamic_pointer_cast<T>(subviews[index])) {
            auto found = subviews[index];
            found->removeFromSuperview();
            return index;
        }
    }
    return 0;
}

template <class T>
void SUProcessingView::hiddenAllProcessViewWithView(const std::shared_ptr<UIView>& view)
{
    for (const auto& subview : std::vector(view->subviews())) {
        if (std::dynamic_pointer_cast<T>(subview))
            subview->removeFromSuperview();
    }
}
