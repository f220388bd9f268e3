/*
 * Measures a line from its runs and maps a horizontal position to a caret index. Bounds take the
 * tallest run's ascent and descent and the sum of the run widths. Trailing whitespace is measured
 * separately so that callers can leave it out of the inked width.
 */
#include "platform/uikit/CTLine.h"

#include <algorithm>

CTLine::CTLine(std::vector<CTRun> runs)
    : runs_(std::move(runs))
{
}

NSRange CTLine::stringRange() const
{
    if (runs_.empty())
        return {};
    NSRange first = runs_.front().stringRange();
    return NSMakeRange(first.location, runs_.back().stringRange().end() - first.location);
}

CTLine::TypographicBounds CTLine::typographicBounds() const
{
    TypographicBounds bounds;
    for (const auto& run : runs_) {
        bounds.ascent = std::max(bounds.ascent, run.ascent());
        bounds.descent = std::max(bounds.descent, run.descent());
        bounds.width += run.width();
    }
    return bounds;
}

CGFloat CTLine::trailingWhitespaceWidth() const
{
    CGFloat width = 0;
    // Walks the glyphs backwards across runs until the first non-whitespace glyph; an
    // all-whitespace line gives its whole width.
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
        for (auto glyph = run->glyphs().rbegin(); glyph != run->glyphs().rend(); ++glyph) {
            if (!glyph->isWhitespace())
                return width;
            width += glyph->advance;
        }
    }
    return width;
}

CGRect CTLine::imageBounds(CGPoint position) const
{
    auto bounds = typographicBounds();
    return CGRectMake(position.x, position.y - bounds.descent, bounds.width - trailingWhitespaceWidth(),
        bounds.ascent + bounds.descent);
}

std::size_t CTLine::stringIndexForPosition(CGPoint position) const
{
    CGFloat x = 0;
    for (const auto& run : runs_) {
        for (const auto& glyph : run.glyphs()) {
            // A line feed takes the caret before it, so a position past a paragraph's end stays on
            // that line.
            if (glyph.character == '\n')
                return glyph.index;
            // With 5-point glyphs, x 2 gives the first glyph's index, and x 3 gives the second
            // glyph's index.
            if (position.x < x + glyph.advance / 2)
                return glyph.index;
            x += glyph.advance;
        }
    }
    // A position past every glyph puts the caret after the line.
    return stringRange().end();
}
