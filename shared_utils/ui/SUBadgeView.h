#pragma once

#include "platform/uikit/CGContext.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

#include <optional>
#include <string>

// A count badge drawn by itself: a rounded shape with an optional shine and a border, and a
// centred text that shrinks, or turns into "...", when it does not fit. Its own background
// stays clear. UIView+SUBadge places one at any view's top-right corner.
class SUBadgeView : public UIView {
public:
    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;
    // The look every badge starts with: red fill, white border and text, bold 12-point font.
    void defaultInit();

    // Whatever colour is given, the badge's own background is clear.
    void setBackgroundColor(std::optional<UIColor> color) override;

    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text);
    const UIColor& badgeColor() const { return badgeColor_; }
    void setBadgeColor(const UIColor& color);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    const UIColor& borderColor() const { return borderColor_; }
    void setBorderColor(const UIColor& color);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& shadowColor() const { return shadowColor_; }
    void setShadowColor(const UIColor& color);
    double borderSize() const { return borderSize_; }
    void setBorderSize(double size);
    bool shine() const { return shine_; }
    void setShine(bool shine);
    // Corner radius as a fraction of the drawn height.
    float drawCornerRadius() const { return drawCornerRadius_; }
    void setDrawCornerRadius(float radius) { drawCornerRadius_ = radius; }

    void drawRect(const CGRect& rect) override;
    void drawRoundedRectWithContext(CGContext& context, const CGRect& rect);
    // The shine drawRect uses: a light ellipse over the upper half.
    void drawShineTWithContext(CGContext& context, const CGRect& rect);
    // A gradient shine clipped to the shape; drawRect does not use it.
    void drawShineWithContext(CGContext& context, const CGRect& rect);
    void drawFrameWithContext(CGContext& context, const CGRect& rect);

    // The badge reads out its text.
    std::optional<std::string> accessibilityLabel() const override;

private:
    // The shape shared by the fill, the shine's clip and the border.
    CGPath shapePath(const CGRect& rect) const;
    void drawText(CGContext& context, const CGRect& rect);
    template <class T>
    void setAndRedraw(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        setNeedsDisplay();
    }

    float drawCornerRadius_ = 0.4f;
    bool shine_ = true;
    UIColor badgeColor_ = UIColor::redColor();
    UIColor borderColor_ = UIColor::whiteColor();
    std::optional<std::string> text_;
    UIColor textColor_ = UIColor::whiteColor();
    UIFont font_ = UIFont::boldSystemFontOfSize(12);
    double borderSize_ = 2;
    UIColor shadowColor_ = UIColor::blackColor();
};
