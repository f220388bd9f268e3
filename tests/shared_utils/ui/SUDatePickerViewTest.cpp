/*
 * Tests a date picker panel with cancel, clear and done buttons above a zh_CN date picker, which
 * reports to a delegate. DateForm logs each delegate call as a string, and heardDate formats an
 * expected date the same way so the logs compare as equal. The fixture shows the panel in a window
 * with the form as its delegate. When the date must be later than now, a past pick disables the
 * done button, and a pick that has since fallen into the past is refused with an alert when done
 * is tapped.
 */
#include "platform/foundation/NSDateFormatter.h"
#include "shared_utils/ui/SUDatePickerView.h"
#include "tests/support/WindowTest.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

class DateForm : public SUDatePickerViewDelegate {
public:
    void datePickerDidSelectDate(const NSDate& date) override { heard.push_back(fmt::format("date {}", date.timeIntervalSince1970())); }
    void datePickerDidCancel() override { heard.push_back("cancel"); }
    void datePickerDidClear() override { heard.push_back("clear"); }

    std::vector<std::string> heard;
};

class SUDatePickerViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        panel->setAccessibilityIdentifier("datePanel");
        panel->setDelegate(form);
        show(panel);
    }

    // Dates are built relative to the current time because the later-than-now rule compares
    // against it.
    static NSDate inMinutes(double minutes) { return NSDate::date().dateByAddingTimeInterval(minutes * 60); }
    static std::string heardDate(const NSDate& date) { return fmt::format("date {}", date.timeIntervalSince1970()); }

    std::shared_ptr<DateForm> form = std::make_shared<DateForm>();
    std::shared_ptr<SUDatePickerView> panel = UIView::create<SUDatePickerView>(CGRectMake(0, 300, 320, 268));
};

TEST_F(SUDatePickerViewTest, ButtonsStandAboveAZhCnPicker)
{
    // Three 100-wide buttons stand 10 points apart across the 320-wide panel, and the picker fills
    // from 120 to the bottom at 268.
    EXPECT_EQ(panel->btnCancel()->frame(), CGRectMake(0, 0, 100, 70));
    EXPECT_EQ(panel->btnClear()->frame(), CGRectMake(110, 0, 100, 70));
    EXPECT_EQ(panel->btnDone()->frame(), CGRectMake(220, 0, 100, 70));
    EXPECT_EQ(panel->datePicker()->frame(), CGRectMake(0, 120, 320, 148));
    EXPECT_EQ(panel->datePicker()->locale().localeIdentifier(), "zh_CN");
    EXPECT_EQ(panel->btnDone()->titleLabel()->font(), UIFont::boldSystemFontOfSize(22));
    EXPECT_EQ(panel->btnDone()->titleColorForState(UIControlStateNormal), UIColor::colorWithRed(1, 121.0 / 255, 0, 1));
}

TEST_F(SUDatePickerViewTest, ReportsThePickedDateAndTheOtherButtons)
{
    NSDate tomorrow = inMinutes(24 * 60);
    ASSERT_TRUE(screen.pickDate("datePanel", tomorrow));
    NSDateFormatter formatter;
    formatter.setDateFormat("yyyy-MM-dd HH:mm");
    // The screen description shows the picked date in this format, which confirms that the picker
    // holds it.
    EXPECT_NE(screen.describe().find(formatter.stringFromDate(tomorrow)), std::string::npos) << screen.describe();
    // Buttons are tapped by their titles, and the log order matches the tap order.
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(tapText("取消"));
    ASSERT_TRUE(tapText("清除选择"));
    EXPECT_EQ(form->heard, (std::vector<std::string> { heardDate(tomorrow), "cancel", "clear" }));
}

TEST_F(SUDatePickerViewTest, APastDateIsRefusedWhenTheDateMustBeLater)
{
    panel->setIsTheDateMustAfterNow(true);
    ASSERT_TRUE(screen.pickDate("datePanel", inMinutes(-24 * 60)));
    // A past pick disables done, so tapping it reports nothing and shows no alert.
    EXPECT_FALSE(panel->btnDone()->isEnabled());
    tapText("确定");
    EXPECT_TRUE(form->heard.empty());
    EXPECT_FALSE(screen.alert());

    NSDate inTwoMinutes = inMinutes(2);
    ASSERT_TRUE(screen.pickDate("datePanel", inTwoMinutes));
    EXPECT_TRUE(panel->btnDone()->isEnabled());
    // Three minutes on, the pick made for two minutes ahead is in the past, but done is still
    // enabled from when it was picked.
    runFor(3 * 60);
    ASSERT_TRUE(tapText("确定")) << "still enabled, but the date has passed";
    // The tap itself finds the passed date, so the panel shows an alert instead of calling the
    // delegate.
    auto alert = screen.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "警告");
    EXPECT_EQ(alert->message, "所选时间必须晚于当前时间！");
    EXPECT_EQ(alert->buttons, std::vector<std::string> { "好的" });
    EXPECT_TRUE(form->heard.empty());
}

TEST_F(SUDatePickerViewTest, AnyDateIsTakenWhenPastDatesAreAllowed)
{
    // Without the later-than-now rule, yesterday is reported as picked.
    NSDate yesterday = inMinutes(-24 * 60);
    ASSERT_TRUE(screen.pickDate("datePanel", yesterday));
    ASSERT_TRUE(tapText("确定"));
    EXPECT_EQ(form->heard, std::vector<std::string> { heardDate(yesterday) });
}

}
}
