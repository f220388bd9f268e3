#include "resources/SplashStoryboard.h"

#include "core/shell/ZAVGuideViewController.h"
#include "core/shell/ZAVSplashViewController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"

namespace kovaline {
namespace {

void buildSplashView(UIViewController& owner)
{
    auto& splash = dynamic_cast<ZAVSplashViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    auto wizard = UIView::create<SUWizardView>(view->bounds());
    wizard->setAccessibilityIdentifier("wizard");
    view->addSubview(wizard);
    splash.setWizard(wizard);
    splash.setView(view);
}

void buildGuideView(UIViewController& owner)
{
    auto& guide = dynamic_cast<ZAVGuideViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    auto image = UIView::create<UIImageView>(view->bounds());
    image->setAccessibilityIdentifier("imgGuide");
    image->setUserInteractionEnabled(true);
    view->addSubview(image);
    guide.setImgGuide(image);
    guide.setView(view);
}

template <class Controller>
UIStoryboard::Scene scene(UIViewController::ViewBuilder builder)
{
    return { [](UIStoryboard&) -> std::shared_ptr<UIViewController> { return UIViewController::create<Controller>(); },
        std::move(builder) };
}

}

void SplashStoryboard::registerScenes()
{
    UIStoryboard::registerScene(kName, "ZAVSplashViewController", scene<ZAVSplashViewController>(buildSplashView));
    UIStoryboard::registerScene(kName, "ZAVGuideViewController", scene<ZAVGuideViewController>(buildGuideView));
}

}
