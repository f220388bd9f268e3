#pragma once

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"

// A progress bar (square or rounded, filling from any side) or pie, drawn in two colours.
class SUProgressView : public UIView {
public:
    // Styles: 0 square bar, 1 rounded bar, 2 pie. Directions of a bar: 0 from the left,
    // 1 from the right, 2 from the top, 3 from the bottom.
    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;
    void setDefault();

    float arcRadius() const { return arcRadius_; }
    float progress() const { return progress_; }
    // Ignored above 1.00001, below 0, or unchanged.
    void setProgress(float progress);
    int direction() const { return direction_; }
    void setDirection(int direction);
    int style() const { return style_; }
    // Ignored when unchanged or when the view is a pie already.
    void setStyle(int style);
    const UIColor& progressColor() const { return progressColor_; }
    void setProgressColor(const UIColor& color);
    const UIColor& progressBackgroundColor() const { return progressBackgroundColor_; }
    void setProgressBackgroundColor(const UIColor& color);

    void drawRect(const CGRect& rect) override;
    // A rounded bar over the width max(width, height) of the rectangle.
    void drawArcByRect(const CGRect& rect, CGFloat radius, const UIColor& fillColor);
    // A pie sector from the centre of the rectangle between the angles (degrees).
    void drawCircleFromDegrees(float startDegrees, float endDegrees, const CGRect& rect, const UIColor& fillColor);
    static float radiansFromDegress(float degrees);

private:
    float arcRadius_ = 4;
    float progress_ = 0;
    int direction_ = 0;
    int style_ = 1;
    UIColor progressBackgroundColor_ = UIColor::colorWithRed(1, 1, 1, 0.4);
    UIColor progressColor_ = UIColor::colorWithRed(1, 1, 1, 0.8);
};
