/*
 * The small data gauge on GaugeView: it picks the normal or low pictures and scales its data
 * image's constraints. Its animation slides the data image in, with no completion callback.
 */
#include "bank/ZAVDataView.h"

#include "platform/uikit/UIImage.h"

namespace {

constexpr const char* kSmallPicture = "icon_data_small";
constexpr const char* kSmallLowPicture = "icon_data_small_l";
constexpr const char* kData = "icon_data_more";
constexpr const char* kLowData = "icon_data_more_l";

}

void ZAVDataView::applyLook()
{
    outlets().imgBg.lock()->setImage(UIImage::imageNamed(isLow() ? kSmallLowPicture : kSmallPicture));
    if (auto data = outlets().imgMoney.lock())
        data->setImage(UIImage::imageNamed(isLow() ? kLowData : kData));
}

void ZAVDataView::scaleOwnConstraints(CGFloat delta)
{
    scale(dataOutlets_.widthOfData.lock(), delta);
    scale(dataOutlets_.heightOfData.lock(), delta);
    // The data image's top scales twice, as the gauge was designed.
    scale(dataOutlets_.topOfData.lock(), delta * delta);
}

void ZAVDataView::startRealAnimation()
{
    auto data = outlets().imgMoney.lock();
    if (!data)
        return;
    CGRect frame = data->frame();
    frame.origin.x = 0;
    // The in y scales with lastDelta: at twice the design size the low look lands at 46.5 × 2 =
    // 93.
    frame.origin.y = (isLow() ? kLowInY : kInY) * lastDelta();
    UIView::animateWithDuration(kDuration, 0, UIViewAnimationOptionCurveEaseInOut, [data, frame] { data->setFrame(frame); }, nullptr);
}
