/*
 * Checks the maximum-length rule that SUTextFieldCategory attaches to a UITextField. Each case
 * clears the field, then types or pastes through the screen driver, and compares what the field
 * keeps. SetUp shows the field in a window, so input reaches it as it would from the user.
 */
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/UITextField+SUTextFieldCategory.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

class SUTextFieldCategoryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // screen.paste and screen.type find this field by the identifier "tfPhone", in both tests.
        field->setAccessibilityIdentifier("tfPhone");
        show(field);
    }

    std::shared_ptr<UITextField> field = UIView::create<UITextField>(CGRectMake(20, 100, 280, 40));
};

TEST_F(SUTextFieldCategoryTest, KeepsTheFirstCharactersOfWhatIsTypedOrPasted)
{
    struct Case {
        const char* name;
        bool paste;
        const char* input;
        const char* kept;
    };
    // With a limit of 11, a 13-character input keeps its first 11 characters. Each Chinese
    // character counts as one. Ten digits followed by the emoji keep only the ten digits, because
    // the emoji is dropped rather than split.
    const Case cases[] = {
        { "a pasted 13-character number", true, "1330000000123", "13300000001" },
        { "typed one by one", false, "1330000000123", "13300000001" },
        { "a text within the limit", true, "1330", "1330" },
        { "Chinese characters count one each", true, "一二三四五六七八九十百千", "一二三四五六七八九十百" },
        { "an emoji that would be cut in half is left out", true, "1234567890😀", "1234567890" },
    };
    SUTextFieldCategory::setMaxLength(*field, 11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the field before each case stops earlier input from counting against the limit.
        field->setText("");
        ASSERT_TRUE(c.paste ? screen.paste("tfPhone", c.input) : screen.type("tfPhone", c.input));
        EXPECT_EQ(field->text(), c.kept);
    }
    EXPECT_EQ(SUTextFieldCategory::maxLength(*field), 11);
}

TEST_F(SUTextFieldCategoryTest, AFieldWithoutMaximumTakesEverything)
{
    // maxLength reports zero when no limit was set, and then the whole paste is kept.
    EXPECT_EQ(SUTextFieldCategory::maxLength(*field), 0);
    ASSERT_TRUE(screen.paste("tfPhone", "1330000000123"));
    EXPECT_EQ(field->text(), "1330000000123");
}

}
}
