#pragma once

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"

// A bar that fills from the left as its progress goes from 0 to 1.
class UIProgressView : public UIView {
public:
    float progress() const { return progress_; }
    // Kept within 0 and 1; a value that is not a number counts as 0.
    void setProgress(float progress, bool animated = false);
    const UIColor& progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(const UIColor& color);
    const UIColor& trackTintColor() const { return trackTintColor_; }
    void setTrackTintColor(const UIColor& color);

    void drawRect(const CGRect& rect) override;
    // "progress 25%", rounded to whole percents.
    ScreenText screenText() const override;

private:
    float progress_ = 0;
    UIColor progressTintColor_ = UIColor::blueColor();
    UIColor trackTintColor_ = UIColor::lightGrayColor();
};
