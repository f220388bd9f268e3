/*
 * Tests the SUAlertUtils helpers, which put UIAlertView panels on screen. shownAlert reads the
 * topmost modal panel, and the check cases tap each alert away so that the next case starts with
 * none shown.
 */
#include "platform/uikit/ModalPanel.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

class SUAlertUtilsTest : public PlatformTest {
protected:
    std::shared_ptr<UITextField> fieldWith(const std::string& text)
    {
        auto field = UIView::create<UITextField>();
        field->setText(text);
        return field;
    }

    // The last panel on screen as an alert, or null when there is none or it is not an alert.
    std::shared_ptr<UIAlertView> shownAlert()
    {
        auto panels = ModalPanel::panelsOnScreen();
        return panels.empty() ? nullptr : std::dynamic_pointer_cast<UIAlertView>(panels.back());
    }
};

TEST_F(SUAlertUtilsTest, AlertPutsTheMessageFirstAndAnOkButton)
{
    auto alert = SUAlertUtils::alert("请输入手机号", std::nullopt);
    EXPECT_EQ(shownAlert(), alert);
    EXPECT_EQ(alert->title(), std::nullopt);
    EXPECT_EQ(alert->message(), "请输入手机号");
    // Given only a message, the alert gets a single localized OK button, which is also the cancel
    // button.
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string> { SUInnerLocalStringUtils::getInnerStringWithKey("OK") });
    EXPECT_EQ(alert->cancelButtonIndex(), 0);

    auto twoButtons = SUAlertUtils::alertWithTitle("提示", "继续?", "取消", "好的");
    EXPECT_EQ(twoButtons->buttonTitles(), (std::vector<std::string> { "取消", "好的" }));
    // Buttons keep the given order, and no delegate is set.
    EXPECT_TRUE(twoButtons->delegate().expired());
}

TEST_F(SUAlertUtilsTest, TheRequiredFieldsCheckNamesEveryEmptyField)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::string> names;
        bool passes;
        std::string message;
    };
    // Any empty field fails the check and raises an "错误" alert that joins the empty fields' names
    // with ", " and adds "不能为空". Spaces count as text, a field without a name adds nothing, and
    // with no names only the suffix is left.
    const Case cases[] = {
        { "both empty", { "", "" }, { "用户名", "密码" }, false, "用户名, 密码不能为空" },
        { "second empty", { "133", "" }, { "红包个数", "流量" }, false, "流量不能为空" },
        { "spaces count as filled", { " ", "1" }, { "a", "b" }, true, "" },
        { "fewer names than fields", { "1", "", "" }, { "a", "b" }, false, "b不能为空" },
        { "no names at all", { "" }, {}, false, "不能为空" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::shared_ptr<NSObject>> fields;
        for (const auto& text : test.texts)
            fields.push_back(fieldWith(text));
        EXPECT_EQ(SUAlertUtils::check(fields, test.names), test.passes);
        auto alert = shownAlert();
        if (test.passes) {
            EXPECT_EQ(alert, nullptr);
            continue;
        }
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "错误");
        EXPECT_EQ(alert->message(), test.message);
        // Closes the alert so the next case's shownAlert does not find it.
        alert->tapButtonAtIndex(0);
    }
}

TEST_F(SUAlertUtilsTest, ItemsThatAreNotTextFieldsAreSkipped)
{
    // The plain view is skipped, but names still match fields by index, so "skipped" is never
    // used.
    std::vector<std::shared_ptr<NSObject>> fields { UIView::create(), fieldWith("") };
    EXPECT_FALSE(SUAlertUtils::check(fields, { "skipped", "密码" }));
    EXPECT_EQ(shownAlert()->message(), "密码不能为空");
}

TEST(SUAlertUtilsAppendTest, AppendsWithACommaOnlyAfterText)
{
    std::string text;
    // The first append adds no separator because the text is still empty.
    SUAlertUtils::appendString(text, "用户名");
    SUAlertUtils::appendString(text, "密码");
    EXPECT_EQ(text, "用户名, 密码");
}

}
}
