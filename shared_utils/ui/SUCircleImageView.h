#pragma once

#include "platform/uikit/UIImageView.h"

// An image view that shows its image as a circle: on each layout it becomes the largest
// square about its centre, with a corner radius of half its side, filling it with the image.
class SUCircleImageView : public UIImageView {
public:
    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;
    void initBaseUi();
    void layoutSubviews() override;
};
