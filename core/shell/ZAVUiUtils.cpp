/*
 * Builds keyboard-avoiding scroll views that copy a view's frame and background, either as a
 * controller's new root view or in a view's place in its superview. It also gives text fields a
 * toolbar whose done item ends editing in the key window.
 */
#include "core/shell/ZAVUiUtils.h"

#include "platform/kits/KeyboardAvoidingScrollView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIToolbar.h"

namespace {

// The toolbar has a fixed width of 320 points.
constexpr CGRect kDoneToolbarFrame { { 0, 0 }, { 320, 30 } };
constexpr const char* kDoneTitle = "完成";

// Copies only the frame and background colour; the view itself is added by the callers.
std::shared_ptr<UIScrollView> scrollViewLike(const UIView& view)
{
    auto scrollView = UIView::create<kovaline::KeyboardAvoidingScrollView>(view.frame());
    scrollView->setBackgroundColor(view.backgroundColor());
    return scrollView;
}

}

std::shared_ptr<UIScrollView> ZAVUiUtils::upgradeToScrollView(UIViewController& controller)
{
    // Automatic inset adjustment is turned off so the controller leaves the new scroll view's
    // insets alone.
    controller.setAutomaticallyAdjustsScrollViewInsets(false);
    auto view = controller.view();
    auto scrollView = scrollViewLike(*view);
    // The old view keeps its frame inside the scroll view and is added before the controller's
    // view is swapped.
    scrollView->addSubview(view);
    controller.setView(scrollView);
    return scrollView;
}

std::shared_ptr<UIScrollView> ZAVUiUtils::upgradeViewToScrollView(const std::shared_ptr<UIView>& view)
{
    auto scrollView = scrollViewLike(*view);
    // The superview is read before removal, because removing the view ends that link.
    auto superview = view->superview();
    view->removeFromSuperview();
    // The view keeps its size but moves to the scroll view's origin: a view at (20,100) sized
    // 280x40 ends up at 0,0 inside a scroll view placed at (20,100).
    view->setFrame(CGRectMake(0, 0, view->frame().size.width, view->frame().size.height));
    // A view without a superview ends up inside a scroll view that is not attached to anything.
    if (superview)
        superview->addSubview(scrollView);
    scrollView->addSubview(view);
    return scrollView;
}

void ZAVUiUtils::updateTextFieldWithDone(UITextField& textField)
{
    auto toolbar = UIView::create<UIToolbar>(kDoneToolbarFrame);
    toolbar->setBarStyle(UIBarStyle::Black);
    auto dismiss = [](NSObject&, UIBarButtonItem&) { dismissKeyBoard(); };
    // A blank item with no target comes first, and the flexible space pushes the done item to the
    // right edge.
    toolbar->setItems({
        UIBarButtonItem::itemWithTitle("", UIBarButtonItemStyle::Bordered, nullptr, nullptr),
        UIBarButtonItem::flexibleSpace(),
        UIBarButtonItem::itemWithTitle(kDoneTitle, UIBarButtonItemStyle::Done, toolbar, dismiss),
    });
    textField.setInputAccessoryView(toolbar);
}

void ZAVUiUtils::dismissKeyBoard()
{
    if (auto window = UIApplication::sharedApplication()->keyWindow())
        window->endEditing(true);
}
