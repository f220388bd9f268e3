#pragma once

#include "shared_utils/ui/SUAlertButton.h"
#include "shared_utils/ui/SUAlertItem.h"
#include "shared_utils/ui/SUAlertLabel.h"
#include "shared_utils/ui/SUAlertViewDelegate.h"
#include "shared_utils/ui/SUPopupCoverView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An alert that the library draws itself: a white card 280 points wide on a dark mask above
// the status bar, with a bold title, an optional custom view, description lines and full-width
// buttons. The delegate may refuse a button and is told which one was chosen; only then does
// the alert close. Taps on the mask do nothing.
//
//   auto alert = std::make_shared<SUAlertView>();
//   alert->initWithTitle("提示", "确定要退出吗？", form, { "取消", "退出" });
//   alert->show();
class SUAlertView : public SUPopupCoverView {
public:
    static constexpr CGFloat kCardWidth = 280;

    // The working alerts: the card, the preparation step, then title, delegate and buttons.
    void initWithTitle(const std::optional<std::string>& title, const std::vector<std::shared_ptr<SUAlertItem>>& items,
        const std::shared_ptr<SUAlertViewDelegate>& delegate);
    // The same with description lines.
    void initWithTitle(const std::optional<std::string>& title, const std::vector<std::shared_ptr<SUAlertItem>>& items,
        const std::shared_ptr<SUAlertViewDelegate>& delegate, const std::vector<std::string>& describe);
    // One plain button per title.
    void initWithTitle(const std::optional<std::string>& title, const std::shared_ptr<SUAlertViewDelegate>& delegate,
        const std::vector<std::string>& buttonTitles);
    // The same with the message, when there is one, as the only description line.
    void initWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
        const std::shared_ptr<SUAlertViewDelegate>& delegate, const std::vector<std::string>& buttonTitles);
    // Always the 280 × 200 card, without the preparation step.
    void initWithFrame(const CGRect& frame) override;
    // The preparation: taps on the mask do not close it, left alignment, the description look.
    virtual void initialize();

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& title);
    const std::shared_ptr<UIView>& customView() const { return customView_; }
    void setCustomView(const std::shared_ptr<UIView>& view);
    const std::vector<std::shared_ptr<SUAlertItem>>& buttonItems() const { return buttonItems_; }
    void setButtonItems(const std::vector<std::shared_ptr<SUAlertItem>>& items);
    const std::vector<std::string>& describeItems() const { return describeItems_; }
    void setDescribeItems(const std::vector<std::string>& texts);
    // Of the title and the description lines.
    std::int64_t textAlignment() const { return textAlignment_; }
    void setTextAlignment(std::int64_t alignment);
    std::shared_ptr<SUAlertViewDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<SUAlertViewDelegate>& delegate);

    // Every button's touch-up-inside.
    void buttonDone(UIControl& button);
    // The button's flow: the delegate must answer and accept it; then it is told, and the alert closes.
    void dismissWithClickedButtonIndex(std::int64_t index, bool animated);
    // Stacks title, custom view, description lines and buttons, and fits the card's height.
    void reloadAllViewLayout();

    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<SUAlertLabel>>& descriLabelArray() const { return descriLabelArray_; }
    const std::vector<std::shared_ptr<SUAlertButton>>& buttonArray() const { return buttonArray_; }
    const UIFont& descriLabelFont() const { return descriLabelFont_; }
    const UIColor& descriLabelColor() const { return descriLabelColor_; }

private:
    static std::vector<std::shared_ptr<SUAlertItem>> plainItems(const std::vector<std::string>& titles);
    static bool sameItems(const std::vector<std::shared_ptr<SUAlertItem>>& first, const std::vector<std::shared_ptr<SUAlertItem>>& second);
    CGFloat cardWidth() const { return bounds().size.width; }

    std::shared_ptr<UILabel> titleLabel_;
    UIFont descriLabelFont_ = UIFont::systemFontOfSize(16);
    UIColor descriLabelColor_ = UIColor::grayColor();
    std::vector<std::shared_ptr<SUAlertLabel>> descriLabelArray_;
    std::vector<std::shared_ptr<SUAlertButton>> buttonArray_;
    std::optional<std::string> title_;
    std::vector<std::shared_ptr<SUAlertItem>> buttonItems_;
    std::vector<std::string> describeItems_;
    std::weak_ptr<SUAlertViewDelegate> delegate_;
    std::int64_t textAlignment_ = 0;
    std::shared_ptr<UIView> customView_;
};
