#include "bank/ZAVTabController.h"

#include "core/session/ZAVPageFlow.h"

void ZAVTabController::loadView()
{
    kovaline::MainTabController::loadView();
    ZAVPageFlow::sharedPageflow()->setTabController(std::static_pointer_cast<ZAVTabController>(shared_from_this()));
}

std::shared_ptr<UINavigationController> ZAVTabController::getNavigationControllerByIndex(int index)
{
    return std::dynamic_pointer_cast<UINavigationController>(viewControllers().at(static_cast<size_t>(index)));
}
