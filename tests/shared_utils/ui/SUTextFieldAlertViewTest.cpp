/*
 * Tests SUTextFieldAlertView, an alert with a title, one text field and a row of buttons, whose
 * Cancel and Save report through an SUTextFieldAlertDelegate. NicknameForm is that delegate: it
 * records each save and cancel, can refuse typed digits, and enables Save only when there is text.
 * The tests type into the field and tap the buttons by title, then check the text, the
 * remaining-length counter, the delegate's records and whether the alert is still on screen,
 * allowing time for it to close.
 */
#include "shared_utils/ui/SUTextFieldAlertView.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

class NicknameForm : public SUTextFieldAlertDelegate {
public:
    void suTextFieldAlertViewDidSaveForText(SUTextFieldAlertView&, const std::string& text) override { heard.push_back("save " + text); }
    void suTextFieldAlertViewDidCancelSaveForText(SUTextFieldAlertView&) override { heard.push_back("cancel"); }
    std::optional<bool> suTextFieldAlertViewShouldChangeCharactersInRange(SUTextFieldAlertView&, NSRange, const std::string&,
        const std::string& replacement) override
    {
        // Returning nullopt leaves the decision to the alert's own rules.
        if (!refuseDigits)
            return std::nullopt;
        // Any replacement that contains a digit is refused as a whole.
        return replacement.find_first_of("0123456789") == std::string::npos;
    }
    std::optional<bool> suTextFieldAlertViewSaveButtonEnabledForChangeText(SUTextFieldAlertView&, const std::string& text) override
    {
        // Save is enabled only while the input has text.
        return !text.empty();
    }

    bool refuseDigits = false;
    std::vector<std::string> heard;
};

class SUTextFieldAlertViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        alert = std::make_shared<SUTextFieldAlertView>();
        // The button titles are given in order, so Cancel is button 0 and Save is button 1.
        alert->initWithTitle("修改昵称", form, { "取消", "保存" });
        alert->inputTextField()->setAccessibilityIdentifier("tfNickname");
    }

    void showAlert()
    {
        alert->show();
        runUntilIdle();
    }
    std::optional<std::string> counter() const
    {
        auto line = alert->warningText();
        // The counter counts as shown only when there is warning text and its label is visible.
        return line && !alert->warningLabel()->isHidden() ? line : std::nullopt;
    }
    bool isShown() const { return alert->superview() != nullptr; }

    std::shared_ptr<NicknameForm> form = std::make_shared<NicknameForm>();
    std::shared_ptr<SUTextFieldAlertView> alert;
};

TEST_F(SUTextFieldAlertViewTest, CountsDownAndRefusesTypingPastTheLimit)
{
    alert->setLengthLimit(10);
    showAlert();
    EXPECT_TRUE(alert->inputTextField()->isEditing()) << "the input takes the focus when shown";
    // With nothing typed, the whole limit of 10 is left.
    EXPECT_EQ(counter(), "(10 left)");
    struct Step {
        const char* typed;
        const char* text;
        const char* counter;
    };
    const Step steps[] = {
        { "abc", "abc", "(7 left)" },
        { "defghij", "abcdefghij", "(0 left)" },
        { "k", "abcdefghij", "(0 left)" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        ASSERT_TRUE(screen.type("tfNickname", step.typed));
        EXPECT_EQ(alert->text(), step.text);
        EXPECT_EQ(counter(), step.counter);
    }
    EXPECT_NE(screen.describe().find("(0 left)"), std::string::npos) << screen.describe();
}

TEST_F(SUTextFieldAlertViewTest, ChineseTextIsMeasuredInBytesWhileTyping)
{
    alert->setLengthLimit(6);
    showAlert();
    ASSERT_TRUE(screen.type("tfNickname", "流量银行"));
    // Each of these characters takes three bytes, so the 6-byte limit holds two of them, with 0
    // left.
    EXPECT_EQ(alert->text(), "流量") << "two characters fill six bytes";
    EXPECT_EQ(counter(), "(0 left)");
}

TEST_F(SUTextFieldAlertViewTest, TheDefaultTextIsCutToTheLimit)
{
    alert->setDefaultText("流量银行");
    alert->setLengthLimit(7);
    // A third character would need 9 bytes, more than 7, so only two whole characters are kept.
    EXPECT_EQ(alert->text(), "流量") << "whole characters within seven bytes";
    alert->setLengthLimit(0);
    // A limit of 0 means no limit, and the full default text comes back.
    EXPECT_EQ(alert->text(), "流量银行");
}

TEST_F(SUTextFieldAlertViewTest, AnEmptyInputRefusesSaveButNotCancel)
{
    alert->setIsNotNull(true);
    alert->setLengthLimit(10);
    showAlert();
    ASSERT_TRUE(tapText("保存"));
    // The empty input blocks Save, so even after a second the alert is still shown and nothing was
    // reported.
    runFor(1);
    EXPECT_TRUE(isShown());
    EXPECT_TRUE(form->heard.empty());
    ASSERT_TRUE(tapText("取消"));
    // 0.35 seconds gives the alert time to close.
    runFor(0.35);
    EXPECT_FALSE(isShown());
    EXPECT_EQ(form->heard, std::vector<std::string> { "cancel" });
}

TEST_F(SUTextFieldAlertViewTest, SaveReportsTheTypedText)
{
    showAlert();
    ASSERT_TRUE(screen.type("tfNickname", "小流"));
    ASSERT_TRUE(tapText("保存"));
    runFor(0.35);
    EXPECT_FALSE(isShown());
    EXPECT_EQ(form->heard, std::vector<std::string> { "save 小流" });
}

TEST_F(SUTextFieldAlertViewTest, TheReturnKeySavesWhenAskedToAndOnlyWithText)
{
    alert->setDoActionDidReturnBtn(true);
    showAlert();
    // The return key does nothing while the field is empty.
    screen.pressReturn("tfNickname");
    EXPECT_TRUE(form->heard.empty()) << "no text, no return key";
    EXPECT_TRUE(isShown());
    ASSERT_TRUE(screen.type("tfNickname", "小流"));
    ASSERT_TRUE(screen.pressReturn("tfNickname"));
    runFor(0.35);
    EXPECT_EQ(form->heard, std::vector<std::string> { "save 小流" });
    EXPECT_FALSE(isShown());
}

TEST_F(SUTextFieldAlertViewTest, TheCallerMayRefuseEditsAndDisableSave)
{
    form->refuseDigits = true;
    showAlert();
    // The delegate's rule applies as soon as the alert is shown, while the input is still empty.
    EXPECT_FALSE(alert->buttonArray()[1]->isEnabled()) << "an empty input cannot be saved";
    // The disabled button may refuse the tap, so the tap's result is not checked.
    tapText("保存");
    runFor(0.35);
    EXPECT_TRUE(isShown());
    EXPECT_TRUE(form->heard.empty());
    ASSERT_TRUE(screen.type("tfNickname", "a1b2"));
    // The digits 1 and 2 are refused one at a time, so only the letters remain.
    EXPECT_EQ(alert->text(), "ab");
    EXPECT_TRUE(alert->buttonArray()[1]->isEnabled());
}

TEST_F(SUTextFieldAlertViewTest, AMessageGivenAtCreationStays)
{
    auto withMessage = std::make_shared<SUTextFieldAlertView>();
    withMessage->initWithTitle("修改昵称", std::optional<std::string>("最多 10 个字"), form, { "取消", "保存" });
    withMessage->show();
    // A message given at creation is kept and described as the alert's item, while an alert made
    // without one describes an empty item.
    EXPECT_TRUE(withMessage->defaultHadMessage());
    EXPECT_EQ(withMessage->describeItems(), std::vector<std::string> { "最多 10 个字" });
    showAlert();
    EXPECT_FALSE(alert->defaultHadMessage());
    EXPECT_EQ(alert->describeItems(), std::vector<std::string> { "" });
}

}
}
