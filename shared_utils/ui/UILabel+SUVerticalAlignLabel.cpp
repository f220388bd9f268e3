/*
 * Pushes a label's text towards its top or bottom edge by padding it with filler lines. It counts
 * how many whole lines of the label's font fit in the height left below the wrapped text, and adds
 * one filler per free line. Both alignments first trim the text, so calling either one again
 * starts from the bare text rather than adding more fillers.
 */
#include "shared_utils/ui/UILabel+SUVerticalAlignLabel.h"

#include "platform/foundation/StringTrimming.h"
#include "shared_utils/ui/SUUiUtils.h"

namespace SUVerticalAlignLabel {
namespace {

constexpr const char* kTopFiller = "\n ";
constexpr const char* kBottomFiller = " \n";

// Trims the text; when filling, adds one filler per free line.
template <class AddFiller>
void fillFreeLines(UILabel& label, bool fill, AddFiller addFiller)
{
    // A label without text is given the empty string, so the text read back below is always
    // present.
    label.setText(kovaline::trimmingWhitespaceAndNewlines(label.text().value_or("")));
    if (!fill)
        return;
    std::int32_t lines = getStringSize(label);
    std::string text = *label.text();
    for (std::int32_t i = 0; i < lines; ++i)
        addFiller(text);
    label.setText(text);
}

}

std::int32_t getStringSize(const UILabel& label)
{
    std::string text = label.text().value_or("");
    // The height of the text laid out on a single line, measured with the label's font, serves as
    // the height of one line.
    CGFloat lineHeight = SUUiUtils::getTextSize(text, label.font(), 0).height;
    if (lineHeight <= 0)
        return 0;
    CGSize bounds = label.bounds().size;
    // The wrapped height is capped at the label's height, so text that overflows the label gives 0
    // rather than a negative count.
    CGFloat textHeight = std::min(label.font().sizeOfText(text, bounds.width).height, bounds.height);
    // For example, with a label 100 points high, wrapped text 40 points high and lines of 20
    // points, (100 - 40) / 20 gives 3 free lines.
    return static_cast<std::int32_t>((bounds.height - textHeight) / lineHeight);
}

void setAlignTop(UILabel& label, bool top)
{
    fillFreeLines(label, top, [](std::string& text) { text += kTopFiller; });
}

void setAlignBottom(UILabel& label, bool bottom)
{
    fillFreeLines(label, bottom, [](std::string& text) { text = kBottomFiller + text; });
}

}
