#include "bank/HomeViewController.h"

#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"

void HomeViewController::viewWillAppear(bool animated)
{
    SUBaseViewController::viewWillAppear(animated);
    if (auto button = btnLogin())
        button->setHidden(ZAVContext::sharedContext()->isLogined());
}

void HomeViewController::onLoginClicked(UIControl&)
{
    ZAVPageFlow::sharedPageflow()->showLogin();
}
