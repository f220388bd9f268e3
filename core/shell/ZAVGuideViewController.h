#pragma once

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <cstdint>
#include <memory>

// The first-run guide: five images shown one after the other on taps; the tap on the fifth
// opens the main screen.
class ZAVGuideViewController : public SUBaseViewController {
public:
    void viewDidLoad() override;
    void onTapImage(UITapGestureRecognizer& recognizer);

    int64_t currentImgIndex() const { return currentImgIndex_; }
    std::shared_ptr<UIImageView> imgGuide() const { return imgGuide_.lock(); }
    void setImgGuide(const std::shared_ptr<UIImageView>& imageView) { imgGuide_ = imageView; }

private:
    int64_t currentImgIndex_ = 0;
    std::weak_ptr<UIImageView> imgGuide_;
};
