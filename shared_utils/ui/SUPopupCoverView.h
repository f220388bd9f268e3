#pragma once

#include "platform/uikit/UIView.h"
#include "shared_utils/ui/SUMaskView.h"
#include "shared_utils/ui/SUPopupCoverViewDelegate.h"

#include <memory>
#include <optional>

// A card with rounded corners, white with a faint gradient, shown centred on a dark full-screen
// mask in a window of its own above the status bar. The library's alert cards derive from it.
//
//   auto card = UIView::create<SUPopupCoverView>(CGRectMake(0, 0, 280, 200));
//   card->addSubview(content);
//   card->show();
class SUPopupCoverView : public UIView {
public:
    // The card with its mask.
    void initWithFrame(const CGRect& frame) override;

    virtual void show();
    void showWithoutAnimation();
    void showViewAnimated(bool animated);
    void dismissViewAnimated(bool animated);
    // Whether a tap outside the card closes it.
    void setTouchDissmissView(bool dismiss);

    // A colour set here replaces the gradient for good.
    void setBackgroundColor(std::optional<UIColor> color) override;
    void drawRect(const CGRect& rect) override;
    // Draws the gradient of a card without a colour of its own.
    void setBGColor(CGContext& context);

    const std::shared_ptr<SUMaskView>& hud() const { return hud_; }
    void setHud(std::shared_ptr<SUMaskView> hud) { hud_ = std::move(hud); }
    std::shared_ptr<SUPopupCoverViewDelegate> popupCoverDelegate() const { return popupCoverDelegate_.lock(); }
    void setPopupCoverDelegate(const std::shared_ptr<SUPopupCoverViewDelegate>& delegate) { popupCoverDelegate_ = delegate; }
    const std::optional<UIColor>& bgColor() const { return bgColor_; }
    void setBgColor(std::optional<UIColor> color) { bgColor_ = std::move(color); }

private:
    std::shared_ptr<SUMaskView> hud_;
    std::weak_ptr<SUPopupCoverViewDelegate> popupCoverDelegate_;
    std::optional<UIColor> bgColor_;
};
