/*
 * Builds the two splash-storyboard scenes in code. Each builder casts the given controller to its
 * type, makes a full-screen view, passes its outlets and sets the view.
 */
#include "resources/SplashStoryboard.h"

#include "core/shell/ZAVGuideViewController.h"
#include "core/shell/ZAVSplashViewController.h"
#include "platform/uikit/UIScreen.h"
#include "resources/ControllerScene.h"

namespace kovaline {

void SplashStoryboard::buildSplashView(UIViewController& owner)
{
    auto& splash = dynamic_cast<ZAVSplashViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    // The wizard outlet fills the whole view by taking the view's bounds as its frame.
    splash.setOutlets({ outlet<SUWizardView>(view, "wizard", view->bounds()) });
    splash.setView(view);
}

void SplashStoryboard::buildGuideView(UIViewController& owner)
{
    auto& guide = dynamic_cast<ZAVGuideViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    auto image = outlet<UIImageView>(view, "imgGuide", view->bounds());
    // The guide's tap recogniser needs the image view to take touches.
    image->setUserInteractionEnabled(true);
    guide.setOutlets({ image });
    guide.setView(view);
}

}
