#pragma once

#include "platform/uikit/UILabel.h"

// A description line of a library-drawn alert: as many lines as its text needs at a fixed width.
class SUAlertLabel : public UILabel {
public:
    // The width of the frame becomes the label's fixed width.
    void initWithFrame(const CGRect& frame) override;

    // A different text resizes the label to the text's height at its fixed width.
    void setText(std::optional<std::string> text) override;
    float maxWidth() const { return maxWidth_; }
    void setMaxWidth(float width) { maxWidth_ = width; }

private:
    float maxWidth_ = 0;
};
