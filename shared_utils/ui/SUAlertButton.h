#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SUAlertItem.h"

#include <memory>
#include <optional>
#include <string>

// A full-width button of a library-drawn alert: a bold title, and an optional grey detail line
// under it; blue with white texts while pressed.
class SUAlertButton : public UIControl {
public:
    void initWithFrame(const CGRect& frame) override;

    const std::shared_ptr<SUAlertItem>& item() const { return item_; }
    // An equal item changes nothing.
    void setItem(const std::shared_ptr<SUAlertItem>& item);
    // No text, or an empty one, removes the line.
    void setTitle(const std::optional<std::string>& title);
    void setDetail(const std::optional<std::string>& detail);
    void setSelected(bool selected) override;

    // A touch selects the button while it lasts.
    void touchDown() override;
    void touchUp(bool inside) override;

    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<UILabel>& detailLabel() const { return detailLabel_; }
    const UIColor& selectBackgroundColor() const { return selectBackgroundColor_; }
    void setSelectBackgroundColor(const UIColor& color) { selectBackgroundColor_ = color; }
    const UIColor& normalBackgroundColor() const { return normalBackgroundColor_; }
    void setNormalBackgroundColor(const UIColor& color) { normalBackgroundColor_ = color; }

private:
    void applyLook();

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> detailLabel_;
    UIColor selectBackgroundColor_ = UIColor::colorWithRed(5.0 / 255, 137.0 / 255, 245.0 / 255, 1);
    UIColor normalBackgroundColor_ = UIColor::whiteColor();
    std::shared_ptr<SUAlertItem> item_;
};
