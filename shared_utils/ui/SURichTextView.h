#pragma once

#include "shared_utils/ui/SUBaseTextRichView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A label that sets chosen substrings of its text in a bold font and colour. Text and bold
// strings may be set in either order; the bold ranges are rebuilt whenever either changes.
//
//   auto label = UIView::create<SURichTextView>(CGRectMake(0, 0, 300, 40));
//   label->setText("送出 20MB 给 张三");
//   label->setBoldTextArray({ "20MB", "张三" });
//   label->setBoldColor(orange);
class SURichTextView : public SUBaseTextRichView {
public:
    // Which occurrences of a bold string are styled.
    enum MatchMode : std::int32_t { kMatchAll = 0, kMatchFirst = 1, kMatchLast = 2, kMatchInAssignedRange = 3 };

    // Made in code the label starts centred with a bold system font of size 16.
    void initWithFrame(const CGRect& frame) override;

    void setText(std::optional<std::string> text) override;
    const std::vector<std::string>& boldTextArray() const { return boldTextArray_; }
    void setBoldTextArray(std::vector<std::string> strings);
    const std::optional<std::string>& boldText() const { return boldText_; }
    // A present string becomes the only bold string; none leaves the list as it is.
    void setBoldText(std::optional<std::string> text);
    // None: the bold ranges keep the view's font.
    const std::optional<UIFont>& boldFont() const { return boldFont_; }
    void setBoldFont(std::optional<UIFont> font);
    CGFloat boldFontSize() const { return boldFont_ ? boldFont_->pointSize() : 0; }
    void setBoldFontSize(CGFloat size);
    // None: the bold ranges draw black.
    const std::optional<UIColor>& boldColor() const { return boldColor_; }
    void setBoldColor(std::optional<UIColor> color);
    // Mode and range apply at the next change of text or bold strings.
    std::int32_t matchMode() const { return matchMode_; }
    void setMatchMode(std::int32_t mode) { matchMode_ = mode; }
    NSRange assignedMatchRange() const { return assignedMatchRange_; }
    void setAssignedMatchRange(NSRange range) { assignedMatchRange_ = range; }

    // The ranges belong to the label: a list from outside is ignored.
    void setAttributeArray(std::optional<AttributeList> attributes) override;

private:
    void rebuildBoldRanges();
    std::vector<NSRange> keptOccurrences(const std::string& bold) const;

    std::vector<std::string> boldTextArray_;
    std::optional<std::string> boldText_;
    std::optional<UIFont> boldFont_;
    std::optional<UIColor> boldColor_;
    std::int32_t matchMode_ = kMatchAll;
    NSRange assignedMatchRange_;
};
