#include "resources/SplashStoryboard.h"

#include "core/shell/ZAVGuideViewController.h"
#include "core/shell/ZAVSplashViewController.h"
#include "resources/ControllerScene.h"

namespace kovaline {

void SplashStoryboard::buildSplashView(UIViewController& owner)
{
    auto wizard = fillWithOutlet<SUWizardView>(owner, "wizard");
    dynamic_cast<ZAVSplashViewController&>(owner).setWizard(wizard);
}

void SplashStoryboard::buildGuideView(UIViewController& owner)
{
    auto image = fillWithOutlet<UIImageView>(owner, "imgGuide");
    // The guide's tap recogniser needs the image view to take touches.
    image->setUserInteractionEnabled(true);
    dynamic_cast<ZAVGuideViewController&>(owner).setImgGuide(image);
}

}
