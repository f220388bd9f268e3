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
    struct Outlets {
        std::weak_ptr<UIImageView> imgGuide;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;
    void onTapImage(UITapGestureRecognizer& recognizer);

    int64_t currentImgIndex() const { return currentImgIndex_; }

private:
    int64_t currentImgIndex_ = 0;
    Outlets outlets_;
};
