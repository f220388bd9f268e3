#pragma once

#include "platform/uikit/UIButton.h"

// A close button that takes its "icon_close" image by itself at its first layout.
class QAVCloseButton : public UIButton {
public:
    void layoutSubviews() override;

    bool isLoaded() const { return isLoaded_; }
    void setIsLoaded(bool isLoaded) { isLoaded_ = isLoaded; }

private:
    bool isLoaded_ = false;
};
