/*
 * Makes a window that starts hidden, joins the application's window list when shown, and installs
 * its root controller's view at the bottom with appearance calls. Touches pass through it in
 * phases: Began hit-tests and binds the touch to a long-press recogniser, a tap-recognising view
 * or the hit view, and the later phases go only to what was bound, as recorded on the touch.
 */
#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILongPressGestureRecognizer.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIViewController.h"

#include <cmath>

namespace {

// How far a finger may wander and still make a tap.
constexpr CGFloat kTapAllowableMovement = 10;

// The nearest view from the hit view up with a long-press recogniser or tap recognisers that
// accept the touch; none past a control, though a control's own recognisers take it.
std::shared_ptr<UIView> recognizerViewFor(const std::shared_ptr<UIView>& hit)
{
    // E.g. for a label in a button in a tap-recognising cell, the walk stops at the button and
    // returns nothing; a recogniser on the button itself would be returned.
    for (auto view = hit; view; view = view->superview()) {
        if (UILongPressGestureRecognizer::recognizerOfView(*view) || UITapGestureRecognizer::acceptsTouch(*view))
            return view;
        if (std::dynamic_pointer_cast<UIControl>(view))
            return nullptr;
    }
    return nullptr;
}

CGFloat distanceMoved(const UITouch& touch)
{
    CGPoint start = touch.startLocation();
    CGPoint now = touch.locationInView(nullptr);
    // Straight-line distance from where the touch began: moving 6 and 8 points gives 10, still
    // within a tap.
    return std::hypot(now.x - start.x, now.y - start.y);
}

}

UIWindow::UIWindow()
{
    // The qualified call sets only the flag and leaves the application's window list alone.
    UIView::setHidden(true);
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    if (controller == rootViewController_)
        return;
    auto old = std::move(rootViewController_);
    rootViewController_ = std::move(controller);
    // The old root's view is taken out, without animation, only if it lies in this window.
    if (old && old->isViewLoaded() && old->view()->superview().get() == this) {
        old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        old->endAppearanceTransition();
    }
    // A hidden window installs the new root later, when it is shown.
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
    // Unchanged visibility does nothing, so showing twice adds the window to the application once.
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
    // An already installed root view gets no second appearance cycle.
    if (rootView->superview().get() == this)
        return;
    rootView->setFrame(bounds());
    rootViewController_->beginAppearanceTransition(true, false);
    // Index 0 keeps views presented later above the root's view; layout then runs at once instead
    // of waiting for the next pass.
    insertSubviewAtIndex(rootView, 0);
    rootViewController_->endAppearanceTransition();
    layoutIfNeeded();
}

void UIWindow::sendTouch(UITouch& touch)
{
    // Holds a strong reference to the window during dispatch.
    auto self = sharedView();
    switch (touch.phase()) {
    case UITouchPhase::Began:
        beginTouch(touch);
        return;
    case UITouchPhase::Moved:
        if (auto press = touch.pressRecognizer()) {
            press->touchMoved(distanceMoved(touch));
        } else if (touch.recognizerView()) {
            // A pending tap that moves more than 10 points is abandoned: the touch loses its view
            // and handled flag, so its later phases reach nothing.
            if (distanceMoved(touch) > kTapAllowableMovement) {
                touch.setRecognizerView(nullptr);
                touch.setView(nullptr);
                touch.setHandled(false);
            }
        } else if (auto view = touch.view()) {
            view->touchesMoved(touch);
        }
        return;
    case UITouchPhase::Ended:
        if (auto press = touch.pressRecognizer()) {
            press->touchEnded();
        } else if (auto recognizerView = touch.recognizerView()) {
            bool inside = recognizerView->pointInside(touch.locationInView(recognizerView.get()));
            // Handled only when lifted inside the recogniser's view and tapView reports a tap.
            touch.setHandled(inside && UITapGestureRecognizer::tapView(*recognizerView));
        } else if (auto view = touch.view()) {
            view->touchesEnded(touch);
        }
        return;
    case UITouchPhase::Cancelled:
        if (auto press = touch.pressRecognizer())
            press->touchCancelled();
        else if (auto view = touch.recognizerView() ? nullptr : touch.view())
            view->touchesCancelled(touch);
        return;
    }
}

void UIWindow::beginTouch(UITouch& touch)
{
    auto hit = hitTest(touch.locationInView(this));
    touch.setView(hit);
    // Handled means some view was hit; with no hit, the touch stays unbound.
    touch.setHandled(hit != nullptr);
    if (!hit)
        return;
    auto recognizerView = recognizerViewFor(hit);
    if (!recognizerView) {
        hit->touchesBegan(touch);
        return;
    }
    // A long-press recogniser on the chosen view takes priority over its tap recognisers.
    if (auto press = UILongPressGestureRecognizer::recognizerOfView(*recognizerView)) {
        touch.setPressRecognizer(press);
        press->touchBegan();
        return;
    }
    touch.setRecognizerView(recognizerView);
}
