#pragma once

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>

// A view that shows a text in one font and colour, on one line or several.
class UILabel : public UIView {
public:
    UILabel();

    const std::optional<std::string>& text() const { return text_; }
    // A plain text; it replaces an attributed one.
    virtual void setText(std::optional<std::string> text);
    // An attributed text: its characters become the text, drawn run by run in the fonts and
    // colours they carry (the label's own where they carry none), on one line.
    const std::shared_ptr<NSAttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::shared_ptr<NSAttributedString> text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);

    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;
    std::optional<std::string> accessibilityLabel() const override;

private:
    void drawAttributedText(CGContext& context, const CGRect& rect);

    std::optional<std::string> text_;
    std::shared_ptr<NSAttributedString> attributedText_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment textAlignment_ = NSTextAlignment::Left;
    int numberOfLines_ = 1;
};
