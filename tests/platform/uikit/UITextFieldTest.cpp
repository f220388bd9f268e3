/*
 * Checks how a text field asks its delegate before each edit and tells its targets after it.
 * LimitingDelegate logs every call and refuses edits that would grow a text already at its limit;
 * Listener counts EditingChanged messages. The field must become first responder before typing,
 * and a disabled field refuses both focus and text.
 */
#include "platform/uikit/UITextField.h"
#include "tests/support/PlatformTest.h"

#include <vector>

namespace kovaline {
namespace {

// Refuses edits that would grow a text already at its limit, as the screens' forms do.
class LimitingDelegate : public UITextFieldDelegate {
public:
    size_t limit = 3;
    std::vector<std::string> calls;
    bool textFieldShouldBeginEditing(UITextField&) override { calls.push_back("should begin"); return true; }
    void textFieldDidEndEditing(UITextField&) override { calls.push_back("did end"); }
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override
    {
        calls.push_back("approve " + std::to_string(range.location) + "+" + std::to_string(range.length) + " " + replacement);
        // Only an edit that inserts more than it replaces, on a text already at the limit, is
        // refused; a deletion has an empty replacement and so passes in every case.
        return !(field.text().size() >= limit && replacement.size() > range.length);
    }
};

class Listener : public NSObject {
public:
    int changes = 0;
    void onChanged(UIControl&) { ++changes; }
};

TEST(UITextFieldTest, TypingAsksTheDelegateThenSendsEditingChanged)
{
    auto field = UIView::create<UITextField>(CGRectMake(0, 0, 100, 30));
    auto delegate = std::make_shared<LimitingDelegate>();
    auto listener = std::make_shared<Listener>();
    field->setDelegate(delegate);
    field->addTarget(listener, &Listener::onChanged, UIControlEventEditingChanged);

    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    // The first three inserts meet texts of 0, 1 and 2 characters and pass. The fourth meets "123"
    // and is refused, so three EditingChanged messages are sent.
    for (const char* character : { "1", "2", "3", "4" })
        field->insertText(character);
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(listener->changes, 3);
    EXPECT_TRUE(field->replaceCharactersInRange(NSMakeRange(2, 1), "")) << "deletions always pass";
    EXPECT_EQ(field->text(), "12");
    // Location 5 lies past the end of "12", so the replacement fails.
    EXPECT_FALSE(field->replaceCharactersInRange(NSMakeRange(5, 0), "x"));

    field->setText("流量");
    field->insertText("!");
    // The two characters set above are two UTF-16 units but six UTF-8 bytes, so appending reports
    // location 2.
    EXPECT_EQ(delegate->calls.back(), "approve 2+0 !") << "ranges count UTF-16 units";

    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(delegate->calls.front(), "should begin");
    EXPECT_EQ(delegate->calls.back(), "did end");
}

TEST(UITextFieldTest, ADisabledFieldTakesNoFocusAndNoText)
{
    auto field = UIView::create<UITextField>();
    field->setEnabled(false);
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(field->insertText("1"));
    EXPECT_EQ(field->text(), "");
}

}
}
