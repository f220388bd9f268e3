/*
 * Steps the guide image forward on each tap of the imgGuide view, counting taps in
 * currentImgIndex_, and hands over to the page flow after the last image.
 */
#include "core/shell/ZAVGuideViewController.h"

#include "core/session/ZAVPageFlow.h"

#include <fmt/format.h>

namespace {

constexpr const char* kFirstGuideImage = "guide1.jpg";
// The index of the fifth and last image.
constexpr int64_t kLastImageIndex = 4;

}

void ZAVGuideViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto imageView = outlets_.imgGuide.lock();
    if (!imageView)
        return;
    imageView->setImage(UIImage::imageNamed(kFirstGuideImage));
    auto self = sharedAs<ZAVGuideViewController>();
    UITapGestureRecognizer::addToView(imageView, UITapGestureRecognizer::create(self, &ZAVGuideViewController::onTapImage));
}

void ZAVGuideViewController::onTapImage(UITapGestureRecognizer&)
{
    // Post-increment: shown is the index of the image on screen (0 for guide1.jpg) and the new
    // index picks the next file, so the fourth tap loads guide5.jpg and the fifth, with shown 4,
    // opens the main screen.
    int64_t shown = currentImgIndex_++;
    if (shown >= kLastImageIndex) {
        ZAVPageFlow::sharedPageflow()->showMian();
        return;
    }
    if (auto imageView = outlets_.imgGuide.lock())
        imageView->setImage(UIImage::imageNamed(fmt::format("guide{}.jpg", currentImgIndex_ + 1)));
}
