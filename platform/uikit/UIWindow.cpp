#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewController.h"

UIWindow::UIWindow()
{
    UIView::setHidden(true);
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    if (controller == rootViewController_)
        return;
    auto old = std::move(rootViewController_);
    rootViewController_ = std::move(controller);
    if (old && old->isViewLoaded() && old->view()->superview().get() == this) {
        old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        old->endAppearanceTransition();
    }
    if (!isHidden())
        showRoot();
}

void UIWindow::makeKeyAndVisible()
{
    setHidden(false);
    makeKeyWindow();
}

void UIWindow::makeKeyWindow()
{
    UIApplication::sharedApplication()->setKeyWindow(std::static_pointer_cast<UIWindow>(sharedView()));
}

bool UIWindow::isKeyWindow() const
{
    return UIApplication::sharedApplication()->keyWindow().get() == this;
}

void UIWindow::setHidden(bool hidden)
{
    if (hidden == isHidden())
        return;
    UIView::setHidden(hidden);
    auto self = std::static_pointer_cast<UIWindow>(sharedView());
    if (hidden) {
        UIApplication::sharedApplication()->removeWindow(self);
        return;
    }
    UIApplication::sharedApplication()->addWindow(self);
    showRoot();
}

void UIWindow::showRoot()
{
    if (!rootViewController_)
        return;
    auto rootView = rootViewController_->view();
    if (rootView->superview().get() == this)
        return;
    rootView->setFrame(bounds());
    rootViewController_->beginAppearanceTransition(true, false);
    insertSubviewAtIndex(rootView, 0);
    rootViewController_->endAppearanceTransition();
    layoutIfNeeded();
}
