#pragma once

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <memory>

// Keyboard helpers of the form screens: moving a screen into a keyboard-avoiding scroll view,
// and the "完成" toolbar that closes the keyboard.
class ZAVUiUtils {
public:
    // Makes the scroll view the controller's view, holding the old view with its frame.
    static std::shared_ptr<UIScrollView> upgradeToScrollView(UIViewController& controller);
    // Puts the scroll view in the view's place in its superview, holding the view at 0,0.
    static std::shared_ptr<UIScrollView> upgradeViewToScrollView(const std::shared_ptr<UIView>& view);
    // Gives the field a toolbar above the keyboard whose "完成" item closes the keyboard.
    static void updateTextFieldWithDone(UITextField& textField);
    // Ends editing in the key window.
    static void dismissKeyBoard();
};
