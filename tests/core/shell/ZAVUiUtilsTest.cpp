/*
 * Tests the helpers in ZAVUiUtils: a Done toolbar that ends editing, a text field that refuses
 * pasting, two ways of wrapping a view in a scroll view, and a close button that loads its image
 * once. showField builds a fresh controller and key window around one field each time it is called
 * and keeps the window in `window_`, so the field stays on screen for Screen to find by its
 * identifier.
 */
#include "core/shell/NoEditTextField.h"
#include "core/shell/QAVCloseButton.h"
#include "core/shell/ZAVUiUtils.h"

#include "platform/automation/Screen.h"
#include "platform/kits/KeyboardAvoidingScrollView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIToolbar.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

class ZAVUiUtilsTest : public PlatformTest {
protected:
    // A screen with one text field of the given class, shown in the key window.
    template <class Field>
    std::shared_ptr<Field> showField()
    {
        auto controller = UIViewController::create();
        auto field = UIView::create<Field>(CGRectMake(10, 10, 200, 30));
        // Screen looks the field up by this identifier.
        field->setAccessibilityIdentifier("tfInput");
        controller->view()->addSubview(field);
        // Replaces any window from an earlier call, so only this field's window is key.
        window_ = UIView::create<UIWindow>(CGRectMake(0, 0, 320, 480));
        window_->setRootViewController(controller);
        window_->makeKeyAndVisible();
        return field;
    }

    std::shared_ptr<UIWindow> window_;
};

TEST_F(ZAVUiUtilsTest, DoneToolbarEndsEditingInTheKeyWindow)
{
    auto field = showField<UITextField>();
    ZAVUiUtils::updateTextFieldWithDone(*field);
    auto toolbar = std::dynamic_pointer_cast<UIToolbar>(field->inputAccessoryView());
    ASSERT_TRUE(toolbar);
    // The toolbar is 30 points tall and holds an untitled item, a flexible space and a Done item.
    EXPECT_EQ(toolbar->frame(), CGRectMake(0, 0, 320, 30));
    EXPECT_EQ(toolbar->barStyle(), UIBarStyle::Black);
    ASSERT_EQ(toolbar->items().size(), 3u);
    EXPECT_EQ(toolbar->items()[0]->title(), "");
    EXPECT_TRUE(toolbar->items()[1]->isFlexibleSpace());
    EXPECT_EQ(toolbar->items()[2]->title(), "完成");
    EXPECT_EQ(toolbar->items()[2]->style(), UIBarButtonItemStyle::Done);

    ASSERT_TRUE(Screen().type("tfInput", "12"));
    ASSERT_TRUE(field->isEditing());
    // The untitled first item does nothing, so editing goes on.
    toolbar->items()[0]->tap();
    EXPECT_TRUE(field->isEditing());
    // Done ends editing in the key window, so the field stops editing.
    toolbar->items()[2]->tap();
    EXPECT_FALSE(field->isEditing());
}

TEST_F(ZAVUiUtilsTest, NoEditTextFieldRefusesPasteButTakesTyping)
{
    auto field = showField<NoEditTextField>();
    struct Case {
        const char* action;
        bool offered;
    } cases[] = { { "paste:", false }, { "select:", false }, { "selectAll:", false }, { "copy:", true }, { "cut:", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(field->canPerformAction(c.action), c.offered);
    }
    Screen screen;
    // Pasting is refused, but typing the same text is accepted.
    EXPECT_FALSE(screen.paste("tfInput", "123456"));
    EXPECT_TRUE(screen.type("tfInput", "123456"));
    EXPECT_EQ(field->text(), "123456");
}

TEST_F(ZAVUiUtilsTest, UpgradeToScrollViewKeepsTheOldViewInside)
{
    auto controller = UIViewController::create();
    auto old = controller->view();
    old->setFrame(CGRectMake(0, 20, 320, 460));
    old->setBackgroundColor(UIColor::redColor());

    auto scrollView = ZAVUiUtils::upgradeToScrollView(*controller);

    // The controller's view is replaced by a keyboard-avoiding scroll view. The scroll view takes
    // the old view's frame and background colour, and automatic inset adjustment is turned off.
    EXPECT_TRUE(std::dynamic_pointer_cast<KeyboardAvoidingScrollView>(scrollView));
    EXPECT_EQ(controller->view(), scrollView);
    EXPECT_FALSE(controller->automaticallyAdjustsScrollViewInsets());
    EXPECT_EQ(scrollView->frame(), CGRectMake(0, 20, 320, 460));
    EXPECT_EQ(scrollView->backgroundColor(), UIColor::redColor());
    EXPECT_EQ(old->superview(), scrollView);
    // The old view keeps its frame (0, 20, …) inside the scroll view. Its origin is not reset.
    EXPECT_EQ(old->frame(), CGRectMake(0, 20, 320, 460));
}

TEST_F(ZAVUiUtilsTest, UpgradeViewToScrollViewTakesTheViewsPlace)
{
    auto parent = UIView::create(CGRectMake(0, 0, 320, 480));
    auto view = UIView::create(CGRectMake(10, 40, 300, 200));
    parent->addSubview(view);

    auto scrollView = ZAVUiUtils::upgradeViewToScrollView(view);

    EXPECT_EQ(scrollView->superview(), parent);
    EXPECT_EQ(scrollView->frame(), CGRectMake(10, 40, 300, 200));
    EXPECT_EQ(view->superview(), scrollView);
    // Here the view's origin is reset to (0, 0) inside the scroll view, which takes the view's old
    // frame in the parent.
    EXPECT_EQ(view->frame(), CGRectMake(0, 0, 300, 200));
}

TEST_F(ZAVUiUtilsTest, CloseButtonTakesItsImageAtTheFirstLayoutOnly)
{
    UIImage::registerImageNamed("icon_close", CGSizeMake(20, 20));
    auto button = UIView::create<QAVCloseButton>(CGRectMake(0, 0, 40, 40));
    EXPECT_FALSE(button->imageForState(UIControlStateNormal));
    // The image is set on the first layout, which also marks the button as loaded.
    button->layoutSubviews();
    EXPECT_TRUE(button->isLoaded());
    EXPECT_TRUE(button->imageForState(UIControlStateNormal));

    button->setImage(nullptr, UIControlStateNormal);
    // A later layout does not set the image again, so a cleared image stays cleared.
    button->layoutSubviews();
    EXPECT_FALSE(button->imageForState(UIControlStateNormal));
}

}
}
