#include "bank/ZAVTabController.h"

#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "core/shell/ZavTabBar.h"

void ZAVTabController::loadView()
{
    kovaline::MainTabController::loadView();
    ZAVPageFlow::sharedPageflow()->setTabController(std::static_pointer_cast<ZAVTabController>(shared_from_this()));
}

void ZAVTabController::viewDidLoad()
{
    kovaline::MainTabController::viewDidLoad();
    if (auto bar = std::dynamic_pointer_cast<ZavTabBar>(tabBar()))
        bar->setSelectionIndicatorColor(ZAVTheme::sharedTheme()->ZAVBlue());
}

std::shared_ptr<UINavigationController> ZAVTabController::getNavigationControllerByIndex(int index)
{
    return std::dynamic_pointer_cast<UINavigationController>(viewControllers().at(static_cast<size_t>(index)));
}
