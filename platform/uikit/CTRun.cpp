/*
 * Collects glyphs that share one set of attributes, keeping a running width as they are appended.
 * The font's ascent and descent are fixed when the run is constructed.
 */
#include "platform/uikit/CTRun.h"

namespace {

constexpr CGFloat kRunDefaultFontSize = 12;

}

bool CTRun::Glyph::isWhitespace() const
{
    return character == ' ' || character == '\t' || character == '\n' || character == 0x3000;
}

UIFont CTRun::defaultFont()
{
    return UIFont::systemFontOfSize(kRunDefaultFontSize);
}

CTRun::CTRun(NSAttributedString::Attributes attributes, const TextMetrics& metrics)
    : attributes_(std::move(attributes))
{
    // The metrics are read once, through font(), which falls back to defaultFont when no font is
    // set.
    ascent_ = metrics.ascent(font());
    descent_ = metrics.descent(font());
}

void CTRun::appendGlyph(Glyph glyph)
{
    width_ += glyph.advance;
    glyphs_.push_back(std::move(glyph));
}

NSRange CTRun::stringRange() const
{
    if (glyphs_.empty())
        return {};
    // The end adds the last glyph's length, so a trailing surrogate pair counts as two units.
    return NSMakeRange(glyphs_.front().index, glyphs_.back().index + glyphs_.back().length - glyphs_.front().index);
}

std::string CTRun::text() const
{
    std::string text;
    for (const auto& glyph : glyphs_) {
        // Line feeds are left out of the drawn text, but they keep their glyph and index for caret
        // lookup.
        if (glyph.character != '\n')
            text += glyph.bytes;
    }
    return text;
}
