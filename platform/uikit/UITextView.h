#pragma once

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScrollView.h"

#include <string>

// Posted with the text view as object after each change the user types.
inline constexpr const char* UITextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";

// An editable, scrolling block of text. Typing posts UITextViewTextDidChangeNotification;
// setting the text in code posts nothing.
class UITextView : public UIScrollView {
public:
    const std::string& text() const { return text_; }
    virtual void setText(std::string text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    bool canBecomeFirstResponder() const override { return editable_; }
    // What the keyboard does: the text at the end, then the change notice.
    void insertText(const std::string& text);

    std::optional<std::string> accessibilityLabel() const override;
    void drawRect(const CGRect& rect) override;

private:
    std::string text_;
    UIFont font_ = UIFont::systemFontOfSize(12);
    UIColor textColor_ = UIColor::blackColor();
    bool editable_ = true;
};
