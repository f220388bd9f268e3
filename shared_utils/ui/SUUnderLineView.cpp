/*
 * Underlines chosen substrings of a rich-text label and makes them tappable. Each underlined
 * string becomes one attribute covering its first case-insensitive occurrence, styled with the
 * current colours and font. Style setters restyle the existing attributes in place. A tap on an
 * attribute reports the tapped text to the registered target action and then to the delegate.
 */
#include "shared_utils/ui/SUUnderLineView.h"

#include "platform/foundation/PrintableText.h"
#include "platform/foundation/Utf16.h"
#include "shared_utils/ui/SUTextSearch.h"

#include <algorithm>

namespace {

constexpr CGFloat kStoryboardFontSize = 13;
constexpr double kLineGreyWhite = 0.5;

UIColor storyboardUnderLineColor()
{
    return UIColor::colorWithRed(65 / 255.0, 104 / 255.0, 172 / 255.0, 1);
}

SUTargetActionObject::Action underLineTapAction()
{
    // The name is the action's identity in SUTargetActionObject equality. The callable passes the
    // first argument, as an attribute, to the view's underLineTap.
    return { "underLineTap:", [](NSObject& target, const SUTargetObject::Arguments& arguments) {
                auto* view = dynamic_cast<SUUnderLineView*>(&target);
                if (view && !arguments.empty())
                    view->underLineTap(std::dynamic_pointer_cast<SURichTextAttribute>(arguments.front()));
            } };
}

}

std::shared_ptr<SUUnderLineView> SUUnderLineView::labelWithText(const std::string& text, const std::string& underLineText)
{
    auto view = UIView::create<SUUnderLineView>(CGRectZero);
    // The text is set before the underline text because ranges are searched in the current text.
    view->setText(text);
    view->setUnderLineText(underLineText);
    view->applyStoryboardLook();
    return view;
}

void SUUnderLineView::initWithFrame(const CGRect& frame)
{
    SUBaseTextRichView::initWithFrame(frame);
    underLineColor_ = UIColor::colorWithRed(0, 0, 1, 1);
    highlightedColor_ = UIColor::blackColor();
}

void SUUnderLineView::initWithCoder(const CGRect& frame)
{
    SUBaseTextRichView::initWithCoder(frame);
    applyStoryboardLook();
}

void SUUnderLineView::applyStoryboardLook()
{
    setTextColor(UIColor::blackColor());
    setUnderLineColor(storyboardUnderLineColor());
    setHighlightedColor(UIColor::colorWithWhite(kLineGreyWhite, 1));
    setFont(UIFont::systemFontOfSize(kStoryboardFontSize));
    setUnderLineFont(UIFont::boldSystemFontOfSize(kStoryboardFontSize));
}

void SUUnderLineView::setUnderLineText(const std::optional<std::string>& text)
{
    if (!text)
        return;
    // The previous single underline text is swapped for the new one; std::erase removes every
    // copy. Example: {"a","b"} with "b" replaced by "c" gives {"a","c"}. A nullopt text is
    // ignored.
    auto strings = underLineTextArray_.value_or(std::vector<std::string> {});
    if (underLineText_)
        std::erase(strings, *underLineText_);
    strings.push_back(*text);
    setUnderLineTextArray(std::move(strings));
    underLineText_ = text;
}

void SUUnderLineView::setUnderLineTextArray(std::optional<std::vector<std::string>> strings)
{
    // An equal, non-empty list skips the rebuild. Nullopt always rebuilds, which leaves no
    // attributes.
    if (strings && strings == underLineTextArray_)
        return;
    underLineTextArray_ = std::move(strings);
    rebuildUnderLinedRanges();
}

void SUUnderLineView::rebuildUnderLinedRanges()
{
    AttributeList ranges;
    for (const auto& underLined : underLineTextArray_.value_or(std::vector<std::string> {})) {
        // Strings absent from the text, or every string when the text is nullopt, produce no
        // attribute.
        auto range = text() ? kovaline::firstOccurrenceIgnoringCase(*text(), underLined) : std::nullopt;
        if (!range)
            continue;
        auto attribute = std::make_shared<SURichTextAttribute>();
        attribute->setColor(underLineColor_, SURichTextAttribute::kStateNormal);
        attribute->setShowUnderLine(true);
        attribute->setRange(*range);
        attribute->setFont(underLineFont_);
        attribute->setColor(highlightedColor_, SURichTextAttribute::kStateTouched);
        // Touch-up-inside on the range calls underLineTap through underLineTapAction.
        attribute->addTarget(shared_from_this(), underLineTapAction(), kTouchUpInside);
        ranges.push_back(attribute);
    }
    setAttributeArray(std::move(ranges));
}

void SUUnderLineView::setHighlightedColor(std::optional<UIColor> color)
{
    if (color == highlightedColor_)
        return;
    highlightedColor_ = color;
    // A changed colour is stored for future rebuilds and applied to each existing attribute's
    // touched state.
    restyleAttributes([&color](SURichTextAttribute& attribute) { attribute.setColor(color, SURichTextAttribute::kStateTouched); });
}

void SUUnderLineView::setUnderLineColor(std::optional<UIColor> color)
{
    if (color == underLineColor_)
        return;
    underLineColor_ = color;
    restyleAttributes([&color](SURichTextAttribute& attribute) { attribute.setColor(color, SURichTextAttribute::kStateNormal); });
}

void SUUnderLineView::setUnderLineFont(std::optional<UIFont> font)
{
    if (font == underLineFont_)
        return;
    underLineFont_ = font;
    restyleAttributes([&font](SURichTextAttribute& attribute) { attribute.setFont(font); });
}

void SUUnderLineView::setUnderLineFontSize(CGFloat size)
{
    // This uses the regular system font, not the bold font of the storyboard look.
    setUnderLineFont(UIFont::systemFontOfSize(size));
}

void SUUnderLineView::addTarget(const std::shared_ptr<NSObject>& target, Action action)
{
    // Only one target and action are kept; a new call replaces the old pair.
    tapTarget_ = target;
    tapAction_ = std::move(action);
}

void SUUnderLineView::endClearAllAttribute()
{
    // Only the string list is forgotten, so the next non-empty list always rebuilds.
    underLineTextArray_.reset();
}

void SUUnderLineView::underLineTap(const std::shared_ptr<SURichTextAttribute>& attribute)
{
    if (!attribute)
        return;
    // The tapped text is cut from the current text by the attribute's UTF-16 range.
    std::string tapped = kovaline::utf16Substring(text().value_or(""), attribute->range());
    if (tapTarget_ && tapAction_)
        tapAction_(*tapTarget_, *this, tapped);
    if (auto delegate = delegate_.lock())
        delegate->underLineViewDidTouchUpInsiderForText(*this, tapped, attribute->range());
}

UIView::ScreenText SUUnderLineView::screenText() const
{
    if (!text())
        return {};
    // The screen text is "link " followed by the quoted label text, and it is empty when there is
    // no text.
    return { "link " + kovaline::quotedText(*text()) };
}
