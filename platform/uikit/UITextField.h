#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIFont.h"

#include <memory>
#include <optional>
#include <string>

class UITextField;

// Posted with the field as object after each change the user types.
inline constexpr const char* UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

// Answers a text field's questions while the user edits it; every call is optional.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField&) { return true; }
    virtual void textFieldDidBeginEditing(UITextField&) { }
    virtual bool textFieldShouldEndEditing(UITextField&) { return true; }
    virtual void textFieldDidEndEditing(UITextField&) { }
    // The edit approval: may the characters in the range (UTF-16 units) become the replacement?
    virtual bool textField(UITextField&, NSRange, const std::string&) { return true; }
    virtual bool textFieldShouldReturn(UITextField&) { return true; }
};

enum class UIReturnKeyType { Default, Go, Next, Done, Send };
enum class UIKeyboardType { Default, NumberPad, PhonePad, DecimalPad, EmailAddress };

// An editable line of text. Typing goes through the delegate's edit approval and then sends
// the editing-changed event and the text-did-change notice; setting the text in code sends
// nothing.
class UITextField : public UIControl {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font) { font_ = font; }
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color) { textColor_ = color; }
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure) { secureTextEntry_ = secure; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    // The keyboard's return key works only while the field holds text.
    bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
    void setEnablesReturnKeyAutomatically(bool enables) { enablesReturnKeyAutomatically_ = enables; }
    const std::shared_ptr<UIView>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }

    std::weak_ptr<UITextFieldDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // What the keyboard does. True when the delegate approved the edit and it was applied.
    bool replaceCharactersInRange(NSRange range, const std::string& replacement);
    bool insertText(const std::string& text);
    // The return key: asks the delegate, then sends editing-did-end-on-exit; nothing while the
    // key is disabled.
    void pressReturn();

    // Whether the edit menu offers the action ("cut:", "copy:", "paste:", "select:",
    // "selectAll:", "delete:"); the automation driver's paste asks for "paste:".
    virtual bool canPerformAction(const std::string& action) const;

    // A tap starts editing.
    void touchUp(bool inside) override;
    std::optional<std::string> accessibilityLabel() const override;
    ScreenText screenText() const override;
    void drawRect(const CGRect& rect) override;

private:
    std::shared_ptr<UITextFieldDelegate> liveDelegate() const { return delegate_.lock(); }

    std::string text_;
    std::optional<std::string> placeholder_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment textAlignment_ = NSTextAlignment::Left;
    bool secureTextEntry_ = false;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::Default;
    UIKeyboardType keyboardType_ = UIKeyboardType::Default;
    bool enablesReturnKeyAutomatically_ = false;
    std::shared_ptr<UIView> inputAccessoryView_;
    std::weak_ptr<UITextFieldDelegate> delegate_;
    bool editing_ = false;
};
