/*
 * Keeps the base view's attribute list in step with the text and the bold strings. Each change of
 * the text or the bold list rebuilds one attribute per matching range, while a change of bold font
 * or colour restyles the existing attributes in place. keptOccurrences chooses which matches of
 * each string to keep, according to matchMode_.
 */
#include "shared_utils/ui/SURichTextView.h"

#include "shared_utils/ui/SUTextSearch.h"

#include <algorithm>

namespace {

constexpr CGFloat kDefaultBoldFontSize = 16;
constexpr std::int64_t kCodeMadeAlignment = 1;

}

void SURichTextView::initWithFrame(const CGRect& frame)
{
    SUBaseTextRichView::initWithFrame(frame);
    boldFont_ = UIFont::boldSystemFontOfSize(kDefaultBoldFontSize);
    setTextAlignment(kCodeMadeAlignment);
}

void SURichTextView::setText(std::optional<std::string> text)
{
    // Only two equal present texts return early; setting none, or setting text when there was
    // none, always rebuilds.
    if (text && this->text() && *text == *this->text())
        return;
    SUBaseTextRichView::setText(std::move(text));
    rebuildBoldRanges();
}

void SURichTextView::setBoldTextArray(std::vector<std::string> strings)
{
    if (strings == boldTextArray_)
        return;
    boldTextArray_ = std::move(strings);
    rebuildBoldRanges();
}

void SURichTextView::setBoldText(std::optional<std::string> text)
{
    boldText_ = std::move(text);
    if (boldText_)
        setBoldTextArray({ *boldText_ });
}

void SURichTextView::setBoldFont(std::optional<UIFont> font)
{
    if (font == boldFont_)
        return;
    boldFont_ = std::move(font);
    restyleAttributes([this](SURichTextAttribute& attribute) {
        // With no bold strings, the base view's attributes are left alone.
        if (!boldTextArray_.empty())
            attribute.setFont(boldFont_);
    });
}

void SURichTextView::setBoldFontSize(CGFloat size)
{
    setBoldFont(UIFont::systemFontOfSize(size));
}

void SURichTextView::setBoldColor(std::optional<UIColor> color)
{
    if (color == boldColor_)
        return;
    boldColor_ = std::move(color);
    restyleAttributes([this](SURichTextAttribute& attribute) {
        if (!boldTextArray_.empty())
            attribute.setColor(boldColor_, SURichTextAttribute::kStateNormal);
    });
}

void SURichTextView::setAttributeArray(std::optional<AttributeList>) { }

void SURichTextView::rebuildBoldRanges()
{
    AttributeList ranges;
    // Without text the list stays empty, which clears every bold range.
    if (text()) {
        for (const auto& bold : boldTextArray_) {
            for (NSRange range : keptOccurrences(bold)) {
                // A range already made for an earlier string is skipped: with text "ab ab" and the
                // bold strings "ab" and "ab", only the ranges (0,2) and (3,2) are made.
                bool known = std::any_of(ranges.begin(), ranges.end(),
                    [range](const auto& attribute) { return attribute->range() == range; });
                if (known)
                    continue;
                auto attribute = std::make_shared<SURichTextAttribute>();
                attribute->setFont(boldFont_);
                attribute->setColor(boldColor_, SURichTextAttribute::kStateNormal);
                attribute->setRange(range);
                ranges.push_back(attribute);
            }
        }
    }
    // Calls the base implementation directly, because this class's own override ignores its
    // argument.
    SUBaseTextRichView::setAttributeArray(std::move(ranges));
}

std::vector<NSRange> SURichTextView::keptOccurrences(const std::string& bold) const
{
    // The caller has already checked that text is present.
    auto found = kovaline::occurrencesOf(*text(), bold);
    if (found.empty())
        return found;
    switch (matchMode_) {
    case kMatchFirst:
        return { found.front() };
    case kMatchLast:
        return { found.back() };
    case kMatchInAssignedRange:
        std::erase_if(found, [this](NSRange range) {
            // Keeps the matches that start inside the assigned range, from its location up to but
            // not including end(); a kept match may still run past end().
            return range.location < assignedMatchRange_.location || range.location >= assignedMatchRange_.end();
        });
        return found;
    // An unknown mode keeps every match, as kMatchAll does.
    default:
        return found;
    }
}
