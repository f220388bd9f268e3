#pragma once

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "shared_utils/ui/SURichTextView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A toast: a light grey rounded box near the bottom of a view, or of the main window, with an
// optional bold title and a centred text, fading in and, on request or after a delay, fading
// out. It covers its host but never takes touches.
//
//   SUAlertToastView::showOnKeyWindowWithText("已复制");              // gone after 3 seconds
//   auto toast = SUAlertToastView::showToView(view, true, "加载中");   // stays until hidden
//   SUAlertToastView::hiddenFromView(*view, true);
class SUAlertToastView : public UIView {
public:
    static std::shared_ptr<SUAlertToastView> showToView(const std::shared_ptr<UIView>& host, bool animated, const std::string& text);
    static std::shared_ptr<SUAlertToastView> showToView(const std::shared_ptr<UIView>& host, bool animated, const std::string& text,
        double delay);
    // On the application's main window (else the key window), 280 points above the screen's
    // bottom, for 3 seconds.
    static std::shared_ptr<SUAlertToastView> showOnKeyWindowWithText(const std::string& text, const std::optional<std::string>& title);
    static std::shared_ptr<SUAlertToastView> showOnKeyWindowWithText(const std::string& text);
    // The same after the interval (0.5 seconds by default), from a one-shot timer.
    static void delayShowOnKeyWindowWithText(const std::string& text, double timeInterval);
    static void delayShowOnKeyWindowWithText(const std::string& text);
    // Hides the first toast directly on the view; false when there was none.
    static bool hiddenFromView(UIView& view, bool animated);
    // Hides every toast directly on the view; how many there were.
    static std::size_t hiddenAllViewFromView(UIView& view, bool animated);

    // A toast covering the host, which it keeps.
    void initWithView(const std::shared_ptr<UIView>& host);
    void initWithFrame(const CGRect& frame) override;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& title);
    const std::optional<std::string>& text() const { return text_; }
    void setText(const std::optional<std::string>& text);
    // The one substring drawn bold.
    void setBoldText(const std::string& text);
    // Where the box stands: 0, 150 points above the screen's bottom; 1, 280 above; other, 100
    // below the top.
    std::int32_t appearPostion() const { return appearPostion_; }
    void setAppearPostion(std::int32_t position);
    void reloadLayout();

    // Added on top of the host, fading in over 0.24 seconds when animated.
    void showWithAnimated(bool animated);
    // Fades in, then hides itself after the delay.
    void showWithAnimated(bool animated, double delay);
    // Cancels a pending delayed hide; animated, fades out over 0.25 seconds before it goes.
    void hiddenWithAnimated(bool animated);

    const std::shared_ptr<UIView>& toView() const { return toView_; }
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<SURichTextView>& textLabel() const { return textLabel_; }

private:
    void cancelDelayedHides();
    void addTitleLabel();

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<SURichTextView> textLabel_;
    std::shared_ptr<UIView> toView_;
    std::shared_ptr<UIView> contentView_;
    std::int32_t appearPostion_ = 0;
    std::optional<std::string> title_;
    std::optional<std::string> text_;
    std::vector<std::uint64_t> delayedHides_;
};
