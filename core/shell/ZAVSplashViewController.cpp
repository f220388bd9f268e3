/*
 * Acts as the wizard view's delegate and supplies its pages through a data source object built
 * from this controller. Each page is an aspect-filling image view loaded from "splash1.jpg"
 * upward. A tap on the last page and the wizard's finished callback both go through finishWiard,
 * which asks the page flow to show the guide.
 */
#include "core/shell/ZAVSplashViewController.h"

#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UIImageView.h"
#include "shared_utils/ui/SUWizardWeakDataSource.h"

#include <fmt/format.h>

namespace {

// Pages are numbered from zero, so with kPageCount 3 the last page is 2.
constexpr int64_t kLastPage = ZAVSplashViewController::kPageCount - 1;

}

void ZAVSplashViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto wizard = outlets_.wizard.lock();
    if (!wizard)
        return;
    auto self = sharedAs<ZAVSplashViewController>();
    // The page control is hidden, and page touch is enabled so that wizardViewDidClickPage
    // receives taps.
    wizard->sliderPC()->setHidden(true);
    wizard->setEnablePageTouch(true);
    wizard->setDelegate(self);
    // The wizard receives a wrapper built from the controller as its data source, not the
    // controller itself.
    wizard->setDataSourse(std::make_shared<kovaline::SUWizardWeakDataSource<ZAVSplashViewController>>(self));
}

std::optional<int64_t> ZAVSplashViewController::pageCountsOfWizardView(SUWizardView&)
{
    return kPageCount;
}

std::shared_ptr<UIView> ZAVSplashViewController::wizardViewViewForPage(SUWizardView&, int64_t page)
{
    auto imageView = UIView::create<UIImageView>();
    // A zero-based page maps to a one-based file name: page 0 loads splash1.jpg.
    imageView->setImage(UIImage::imageNamed(fmt::format("splash{}.jpg", page + 1)));
    imageView->setContentMode(UIViewContentMode::ScaleAspectFill);
    return imageView;
}

void ZAVSplashViewController::wizardViewDidClickPage(SUWizardView&, int64_t page)
{
    if (page == kLastPage)
        finishWiard();
}

void ZAVSplashViewController::wizardViewDidFinished(SUWizardView&)
{
    finishWiard();
}

void ZAVSplashViewController::finishWiard()
{
    ZAVPageFlow::sharedPageflow()->showGuide();
}
