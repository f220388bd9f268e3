#pragma once

#include "platform/uikit/CTFramesetter.h"
#include "platform/uikit/NSMutableAttributedString.h"
#include "platform/uikit/UIView.h"
#include "shared_utils/ui/SURichTextAttribute.h"
#include "shared_utils/ui/SUTextRichViewTouchObject.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A label that lays out one text, sets chosen ranges in their own font, colour and underline,
// highlights the range under a finger and tells that range's targets when the touch ends on it.
// The bold and underline labels derive from it.
class SUBaseTextRichView : public UIView {
public:
    using AttributeList = std::vector<std::shared_ptr<SURichTextAttribute>>;

    static constexpr std::size_t kNotFound = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
    // The control event of a touch that ends inside a range.
    static constexpr unsigned long kTouchUpInside = 64;

    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;

    // Nothing is drawn while the text is none. A different text drops every range.
    const std::optional<std::string>& text() const { return text_; }
    virtual void setText(std::optional<std::string> text);
    // Called by setText after the ranges were dropped.
    virtual void endClearAllAttribute() { }

    const UIColor& textColor() const { return textColor_; }
    // Takes effect at the next draw.
    void setTextColor(const UIColor& color) { textColor_ = color; }
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    CGFloat fontSize() const { return font_.pointSize(); }
    void setFontSize(CGFloat size);
    // 0 left, 1 centre, 2 right.
    std::int64_t textAlignment() const { return textAlignment_; }
    void setTextAlignment(std::int64_t alignment);
    // 0 centre, 1 top, 2 bottom.
    std::int64_t textVerticalAlignment() const { return textVerticalAlignment_; }
    void setTextVerticalAlignment(std::int64_t alignment);
    // The paragraph's line-break mode; only its low byte counts.
    std::int64_t lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(std::int64_t mode);

    const std::optional<AttributeList>& attributeArray() const { return attributeArray_; }
    virtual void setAttributeArray(std::optional<AttributeList> attributes);
    // The attributed string built at the last draw.
    const std::shared_ptr<NSMutableAttributedString>& string() const { return string_; }
    const std::shared_ptr<SURichTextAttribute>& currentTouchUpAtttibute() const { return currentTouchUpAtttibute_; }
    // One record per line laid out at the last draw.
    const std::vector<SUTextRichViewTouchObject>& lineRecords() const { return lineRecords_; }

    // A new attributed string of the text with the view's and the ranges' styles.
    std::shared_ptr<NSMutableAttributedString> drawAttributedString() const;
    CGSize getTextSize(const NSAttributedString& string, const CTFramesetter& framesetter) const;
    // The caret index under a point of the view, or kNotFound.
    std::size_t characterIndexAtPoint(CGPoint point) const;
    bool containActionPoint(CGPoint point) const;

    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;

    // Touch tracking at the touch's location in the view; touches are not passed on.
    void touchesBegan(const UITouch& touch) override;
    void touchesMoved(const UITouch& touch) override;
    void touchesEnded(const UITouch& touch) override;
    void touchesCancelled(const UITouch& touch) override;

    // The text with its underlined ranges in _underscores_ and its bold ones in *stars*.
    ScreenText screenText() const override;
    // The text, as a person reads the view.
    std::optional<std::string> accessibilityLabel() const override { return text_; }

    // Whether two lists hold attributes of equal ranges, in order.
    static bool sameRanges(const std::optional<AttributeList>& first, const std::optional<AttributeList>& second);

protected:
    // Applies a change to every current range and marks the view for redraw.
    template <class Apply>
    void restyleAttributes(Apply apply)
    {
        for (const auto& attribute : attributeArray_.value_or(AttributeList {}))
            apply(*attribute);
        setNeedsDisplay();
    }

private:
    void initBaseTextRichView();
    void rebuildLineRecords(const CGRect& path);
    CGRect textBox() const;
    void setCurrentState(unsigned long state);

    std::optional<std::string> text_;
    UIColor textColor_ = UIColor::blackColor();
    UIFont font_ = UIFont::systemFontOfSize(16);
    std::int64_t textAlignment_ = 0;
    std::int64_t textVerticalAlignment_ = 0;
    std::int64_t lineBreakMode_ = 0;
    std::optional<AttributeList> attributeArray_;
    std::shared_ptr<NSMutableAttributedString> string_;
    std::shared_ptr<SURichTextAttribute> currentTouchUpAtttibute_;

    std::shared_ptr<CTFramesetter> framesetter_;
    std::shared_ptr<CTFrame> pathFrame_;
    CGSize dSize_;
    CGFloat dy_ = 0;
    std::vector<SUTextRichViewTouchObject> lineRecords_;
};
