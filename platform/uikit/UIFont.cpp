/*
 * Measures text for a font through the shared text metrics. Text is split into UTF-8 code points,
 * and their advances are summed for a width. Lines break greedily at code points before the width
 * would pass the limit. sizeOfText caps the line count and multiplies it by the line height.
 */
#include "platform/uikit/UIFont.h"

#include "platform/foundation/Utf16.h"
#include "platform/uikit/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

// The line height is the ascent plus the descent scaled by this factor, then rounded up: ascent 10
// and descent 4 give ceil(16.8) = 17.
constexpr CGFloat kLineSpacingFactor = 1.2;

struct Glyph {
    std::string bytes;
    char32_t codePoint = 0;
};

std::vector<Glyph> glyphsOf(const std::string& text)
{
    std::vector<Glyph> glyphs;
    for (size_t offset = 0; offset < text.size();) {
        size_t start = offset;
        // Advances offset past one code point, so each glyph's bytes are the slice between the old
        // offset and the new one.
        char32_t codePoint = kovaline::nextCodePoint(text, offset);
        glyphs.push_back({ text.substr(start, offset - start), codePoint });
    }
    return glyphs;
}

}

UIFont UIFont::systemFontOfSize(CGFloat size)
{
    return fontWithName(kSystemFontName, size);
}

UIFont UIFont::boldSystemFontOfSize(CGFloat size)
{
    return fontWithName(kBoldSystemFontName, size);
}

UIFont UIFont::fontWithName(const std::string& name, CGFloat size)
{
    UIFont font;
    font.fontName_ = name;
    font.pointSize_ = size;
    return font;
}

UIFont UIFont::fontWithSize(CGFloat size) const
{
    return fontWithName(fontName_, size);
}

CGFloat UIFont::lineHeight() const
{
    auto metrics = TextMetrics::shared();
    return std::ceil((metrics->ascent(*this) + metrics->descent(*this)) * kLineSpacingFactor);
}

CGFloat UIFont::widthOfText(const std::string& text) const
{
    auto metrics = TextMetrics::shared();
    CGFloat width = 0;
    for (const auto& glyph : glyphsOf(text))
        width += metrics->advance(glyph.codePoint, *this);
    return width;
}

std::vector<std::string> UIFont::linesOfText(const std::string& text, CGFloat maxWidth) const
{
    // Starts with one empty line, so empty text yields one empty line and a trailing line feed
    // adds an empty last line.
    std::vector<std::string> lines(1);
    CGFloat lineWidth = 0;
    for (const auto& glyph : glyphsOf(text)) {
        if (glyph.codePoint == '\n') {
            lines.emplace_back();
            lineWidth = 0;
            continue;
        }
        CGFloat advance = widthOfText(glyph.bytes);
        // A glyph always joins an empty line even if it is wider than maxWidth: with maxWidth 5
        // and advances 3 and 3 the result is two lines.
        if (lineWidth > 0 && lineWidth + advance > maxWidth) {
            lines.emplace_back();
            lineWidth = 0;
        }
        lines.back() += glyph.bytes;
        lineWidth += advance;
    }
    return lines;
}

CGSize UIFont::sizeOfText(const std::string& text, CGFloat maxWidth, int maxLines) const
{
    if (text.empty())
        return CGSizeZero;
    auto lines = linesOfText(text, maxWidth);
    // maxLines 0 or below means no limit; surplus lines are dropped.
    if (maxLines > 0 && lines.size() > static_cast<size_t>(maxLines))
        lines.resize(maxLines);
    CGFloat width = 0;
    for (const auto& line : lines)
        width = std::max(width, widthOfText(line));
    return { std::ceil(width), lineHeight() * static_cast<CGFloat>(lines.size()) };
}
