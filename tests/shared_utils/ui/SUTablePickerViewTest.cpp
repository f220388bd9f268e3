/*
 * Tests SUTablePickerView, a titled table of items that reports choices to a delegate. Type 0 is a
 * list on its own that reports each tapped row. Type 1 adds Done, Cancel and Clear buttons and
 * reports a row only when Done is tapped. showPicker builds and shows a picker with three items
 * and a ListForm delegate, which records each report as a string. Check marks are read from the
 * cells that are visible.
 */
#include "shared_utils/ui/SUTablePickerView.h"
#include "tests/support/WindowTest.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

class ListForm : public SUTablePickerViewDelegate {
public:
    void tablePickerDidSelectIndex(SUTablePickerView&, std::int64_t index) override { heard.push_back(std::to_string(index)); }
    void tablePickerDidCancel(SUTablePickerView&) override { heard.push_back("cancel"); }
    void tablePickerDidClear(SUTablePickerView&) override { heard.push_back("clear"); }

    std::vector<std::string> heard;
};

class SUTablePickerViewTest : public WindowTest {
protected:
    std::shared_ptr<SUTablePickerView> showPicker(std::int32_t type)
    {
        auto picker = UIView::create<SUTablePickerView>(CGRectMake(0, 200, 320, 368));
        // The view type is set before the data and before the picker is shown.
        picker->setViewType(type);
        picker->setDelegate(form);
        picker->setTitle("选择流量类型");
        picker->setData({ "本地流量", "国内流量", "国际流量" });
        show(picker);
        return picker;
    }

    std::vector<bool> checkMarks(const SUTablePickerView& picker) const
    {
        std::vector<bool> marks;
        for (const auto& cell : picker.dataView()->visibleCells())
            marks.push_back(cell->accessoryType() == UITableViewCellAccessoryType::Checkmark);
        return marks;
    }

    std::shared_ptr<ListForm> form = std::make_shared<ListForm>();
};

TEST_F(SUTablePickerViewTest, AListAloneReportsEveryTapAndMovesTheCheckMark)
{
    auto picker = showPicker(0);
    // A type-0 list fills the whole picker and has no Done button.
    EXPECT_EQ(picker->dataView()->frame(), CGRectMake(0, 0, 320, 368));
    EXPECT_EQ(picker->btnDone(), nullptr);
    ASSERT_TRUE(tapText("国内流量"));
    EXPECT_EQ(checkMarks(*picker), (std::vector<bool> { false, true, false }));
    ASSERT_TRUE(tapText("本地流量"));
    EXPECT_EQ(checkMarks(*picker), (std::vector<bool> { true, false, false }));
    // Each tap is reported at once with its row index, so the two taps give 1 and then 0.
    EXPECT_EQ(form->heard, (std::vector<std::string> { "1", "0" }));
}

TEST_F(SUTablePickerViewTest, AListWithButtonsReportsTheLastTappedRowOnDone)
{
    auto picker = showPicker(1);
    // With buttons, the list starts 75 points down and fills the rest of the 368-point height.
    EXPECT_EQ(picker->dataView()->frame(), CGRectMake(0, 75, 320, 293));
    EXPECT_EQ(picker->btnClear()->frame(), CGRectMake(110, 0, 100, 60));
    // Done with no row tapped reports -1.
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(tapText("国际流量"));
    ASSERT_TRUE(tapText("国内流量"));
    // The two row taps only move the selection. The next Done reports the last one tapped, 国内流量 at
    // index 1.
    EXPECT_EQ(form->heard, std::vector<std::string> { "-1" }) << "rows report nothing by themselves";
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(tapText("取消"));
    // The clear button answers to its new title.
    picker->setClearButtonTitle("不限");
    ASSERT_TRUE(tapText("不限"));
    EXPECT_EQ(form->heard, (std::vector<std::string> { "-1", "1", "cancel", "clear" }));
}

TEST_F(SUTablePickerViewTest, AnIndexSetInCodeShowsItsMarkAndIsReportedAsItIs)
{
    struct Case {
        const char* name;
        std::int32_t index;
        std::vector<bool> marks;
    };
    const Case cases[] = {
        { "within the items", 2, { false, false, true } },
        { "past the items", 7, { false, false, false } },
        { "before the items", -4, { false, false, false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->heard.clear();
        auto picker = showPicker(1);
        // An index outside 0 to 2 marks no row, but Done still reports it unchanged, even a
        // negative one.
        picker->setSelectedIndex(c.index);
        EXPECT_EQ(checkMarks(*picker), c.marks);
        ASSERT_TRUE(screen.tapView(picker->btnDone()));
        EXPECT_EQ(form->heard, std::vector<std::string> { std::to_string(c.index) });
        // The picker is taken off screen so that the next case's picker is the only one shown.
        picker->removeFromSuperview();
    }
}

TEST_F(SUTablePickerViewTest, TheScreenShowsTheTitleAndEachItemsDescription)
{
    auto picker = showPicker(0);
    // Items may be any JSON values. Each one is shown through its JSON text, so true reads as 1.
    picker->setData({ 1024, 1.5, true, nlohmann::json::object({ { "type", "gnll" } }) });
    std::string shown = screen.describe();
    // The screen text escapes quotes inside a text.
    for (const char* line : { R"(text "选择流量类型")", R"(text "1024")", R"(text "1.5")", R"(text "1")", R"(text "{\"type\":\"gnll\"}")" })
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
}

}
}
