#include "core/shell/ZAVSplashViewController.h"

#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UIImageView.h"

#include <fmt/format.h>

namespace {

constexpr int64_t kLastPage = ZAVSplashViewController::kPageCount - 1;

// The wizard holds its data source strongly; this one reaches the splash weakly, so that the
// splash and its view do not keep each other alive.
class SplashPages : public SUWizardViewDataDelegate {
public:
    explicit SplashPages(std::weak_ptr<ZAVSplashViewController> splash)
        : splash_(std::move(splash))
    {
    }

    std::optional<int64_t> pageCountsOfWizardView(SUWizardView& wizard) override
    {
        auto splash = splash_.lock();
        return splash ? splash->pageCountsOfWizardView(wizard) : std::nullopt;
    }

    std::optional<std::shared_ptr<UIView>> wizardViewViewForPage(SUWizardView& wizard, int64_t page) override
    {
        auto splash = splash_.lock();
        if (!splash)
            return std::nullopt;
        return splash->wizardViewViewForPage(wizard, page);
    }

private:
    std::weak_ptr<ZAVSplashViewController> splash_;
};

}

void ZAVSplashViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto wizard = wizard_.lock();
    if (!wizard)
        return;
    auto self = std::static_pointer_cast<ZAVSplashViewController>(shared_from_this());
    wizard->sliderPC()->setHidden(true);
    wizard->setEnablePageTouch(true);
    wizard->setDelegate(self);
    wizard->setDataSourse(std::make_shared<SplashPages>(self));
}

std::optional<int64_t> ZAVSplashViewController::pageCountsOfWizardView(SUWizardView&)
{
    return kPageCount;
}

std::shared_ptr<UIView> ZAVSplashViewController::wizardViewViewForPage(SUWizardView&, int64_t page)
{
    auto imageView = UIView::create<UIImageView>();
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
