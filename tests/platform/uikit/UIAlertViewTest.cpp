/*
 * Checks the alert and action sheet models: button indices, when an alert counts as on screen, and
 * which delegate calls a tap produces. One delegate serves both and records the calls in order.
 */
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIAlertView.h"
#include "tests/support/PlatformTest.h"

#include <vector>

namespace kovaline {
namespace {

class ButtonJournal : public UIAlertViewDelegate, public UIActionSheetDelegate {
public:
    std::vector<std::string> calls;
    void alertViewClickedButtonAtIndex(UIAlertView&, long index) override { calls.push_back("clicked " + std::to_string(index)); }
    void alertViewDidDismissWithButtonIndex(UIAlertView& alert, long index) override
    {
        // Records whether the alert still reports itself visible when the delegate is told of the
        // dismissal.
        calls.push_back(std::string(alert.isVisible() ? "visible" : "gone") + " dismissed " + std::to_string(index));
    }
    void actionSheetClickedButtonAtIndex(UIActionSheet&, long index) override { calls.push_back("sheet " + std::to_string(index)); }
};

using UIAlertViewTest = PlatformTest;

TEST_F(UIAlertViewTest, AnAlertIsOnScreenFromShowUntilAButtonIsTapped)
{
    auto delegate = std::make_shared<ButtonJournal>();
    auto alert = UIAlertView::create("该用户未注册", "马上注册?", delegate, "取消", { "好的" });
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    EXPECT_FALSE(alert->isVisible());
    // Taps are refused before show.
    EXPECT_FALSE(alert->tapButtonAtIndex(1)) << "not shown yet";

    alert->show();
    // A second show adds no second panel.
    alert->show();
    EXPECT_EQ(ModalPanel::panelsOnScreen().size(), 1u);
    // With a cancel and one other button, only indices 0 and 1 exist.
    EXPECT_FALSE(alert->tapButtonAtIndex(2));
    EXPECT_TRUE(alert->tapButtonAtIndex(1));
    // The click comes before the dismissal, and by then the alert is no longer visible.
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "clicked 1", "gone dismissed 1" }));
    EXPECT_TRUE(ModalPanel::panelsOnScreen().empty());
}

TEST_F(UIAlertViewTest, ActionSheetsOrderDestructiveOthersThenCancel)
{
    auto delegate = std::make_shared<ButtonJournal>();
    auto sheet = UIActionSheet::create(std::nullopt, delegate, "取消", "删除", { "拍照", "相册" });
    // Destructive first, then the other titles in order, then cancel last, so with two others
    // cancel is index 3.
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string> { "删除", "拍照", "相册", "取消" }));
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    auto host = UIView::create();
    sheet->showInView(host);
    EXPECT_EQ(sheet->hostView(), host);
    sheet->tapButtonAtIndex(2);
    // The sheet reports the tapped index as it is.
    EXPECT_EQ(delegate->calls, std::vector<std::string> { "sheet 2" });
}

}
}
