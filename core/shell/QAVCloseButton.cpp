/*
 * Sets the close image once, at the first layout; the loaded flag makes later layouts skip it.
 */
#include "core/shell/QAVCloseButton.h"

namespace {

constexpr const char* kCloseImageName = "icon_close";

}

void QAVCloseButton::layoutSubviews()
{
    UIButton::layoutSubviews();
    if (isLoaded_)
        return;
    isLoaded_ = true;
    setImage(UIImage::imageNamed(kCloseImageName), UIControlStateNormal);
}
