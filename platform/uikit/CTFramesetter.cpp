/*
 * Turns an attributed string into measured characters once, at construction, and then lays them
 * out on demand for a given width and height. typesetLines splits the characters at line feeds
 * into paragraphs, and breakParagraph cuts each paragraph at the points nextBreak picks. makeLine
 * groups a line's characters into runs of equal attributes, and baselinesWithin keeps the leading
 * lines that fit the height. suggestFrameSizeWithConstraints and createFrame both take this path;
 * createFrame also places each line horizontally by its first run's alignment.
 */
#include "platform/uikit/CTFramesetter.h"

#include "platform/foundation/Utf16.h"

#include <algorithm>
#include <optional>

namespace {

// These match the lineBreakMode numbering in NSAttributedString::Attributes; any other mode
// (clipping, truncating) leaves a paragraph unbroken.
constexpr std::uint8_t kWordWrapping = 0;
constexpr std::uint8_t kCharWrapping = 1;
// Lines may break before and after characters from here on (CJK and the like).
constexpr char32_t kFirstIdeographic = 0x1100;
// Measures add up in floating point; a line exactly as wide as the path still fits.
constexpr CGFloat kTolerance = 1e-9;

bool isIdeographic(const CTRun::Glyph& glyph)
{
    return glyph.character >= kFirstIdeographic;
}

}

CTFramesetter::CTFramesetter(const NSAttributedString& string, std::shared_ptr<const TextMetrics> metrics)
    : metrics_(std::move(metrics))
{
    const std::string& text = string.string();
    std::size_t index = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t start = offset;
        Character character;
        // The loop relies on nextCodePoint moving offset past the code point's bytes; substr then
        // takes exactly those bytes.
        character.glyph.character = kovaline::nextCodePoint(text, offset);
        character.glyph.index = index;
        // Code points beyond the Basic Multilingual Plane take a surrogate pair, so one at UTF-16
        // index 3 makes the next character index 5.
        character.glyph.length = character.glyph.character >= 0x10000 ? 2 : 1;
        character.glyph.bytes = text.substr(start, offset - start);
        // Attributes are looked up by UTF-16 index, matching how NSAttributedString stores one
        // entry per unit.
        character.attributes = string.attributesAtIndex(index);
        character.glyph.advance = metrics_->advance(character.glyph.character,
            character.attributes.font.value_or(CTRun::defaultFont()));
        index += character.glyph.length;
        characters_.push_back(std::move(character));
    }
}

CGSize CTFramesetter::suggestFrameSizeWithConstraints(CGSize constraints) const
{
    auto lines = typesetLines(constraints.width);
    auto baselines = baselinesWithin(lines, constraints.height);
    // An empty text, or a first line taller than the height, gives a zero size.
    if (baselines.empty())
        return CGSizeZero;
    CGFloat width = 0;
    for (std::size_t i = 0; i < baselines.size(); ++i)
        width = std::max(width, lines[i].typographicBounds().width - lines[i].trailingWhitespaceWidth());
    // With fixed metrics and 10-point text, two lines get baselines 8 and 18, and the height is 18
    // plus the descent of 2, which is 20.
    return CGSizeMake(width, baselines.back() + lines[baselines.size() - 1].typographicBounds().descent);
}

std::shared_ptr<CTFrame> CTFramesetter::createFrame(const CGRect& path) const
{
    auto lines = typesetLines(path.size.width);
    auto baselines = baselinesWithin(lines, path.size.height);
    // Drops the lines that did not fit; baselines never outnumber lines, so this only shrinks and
    // the filler line is never used.
    lines.resize(baselines.size(), CTLine({}));
    std::vector<CGPoint> origins;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CGFloat inked = lines[i].typographicBounds().width - lines[i].trailingWhitespaceWidth();
        CGFloat free = path.size.width - inked;
        // Every line from breakParagraph has at least one run, since nextBreak always returns an
        // index past begin.
        auto alignment = lines[i].runs().front().attributes().alignment.value_or(NSTextAlignment::Left);
        // For a path 100 wide with 60 inked, centring puts the origin at 20 and right alignment
        // puts it at 40.
        CGFloat x = alignment == NSTextAlignment::Center ? free / 2 : alignment == NSTextAlignment::Right ? free : 0;
        // Baselines are measured down from the top, but origins are measured up from the path's
        // bottom, as text space runs.
        origins.push_back(CGPointMake(x, path.size.height - baselines[i]));
    }
    return std::make_shared<CTFrame>(path, std::move(lines), std::move(origins));
}

std::vector<CTLine> CTFramesetter::typesetLines(CGFloat width) const
{
    std::vector<CTLine> lines;
    for (std::size_t begin = 0; begin < characters_.size();) {
        auto feed = std::find_if(characters_.begin() + static_cast<std::ptrdiff_t>(begin), characters_.end(),
            [](const Character& character) { return character.glyph.character == '\n'; });
        // The line feed stays with the paragraph it ends, so it becomes the last glyph of that
        // paragraph's last line.
        std::size_t end = feed == characters_.end() ? characters_.size() : static_cast<std::size_t>(feed - characters_.begin()) + 1;
        auto paragraph = breakParagraph(begin, end, width);
        lines.insert(lines.end(), paragraph.begin(), paragraph.end());
        begin = end;
    }
    return lines;
}

std::vector<CTLine> CTFramesetter::breakParagraph(std::size_t begin, std::size_t end, CGFloat width) const
{
    std::vector<CTLine> lines;
    while (begin < end) {
        std::size_t cut = nextBreak(begin, end, width);
        lines.push_back(makeLine(begin, cut));
        begin = cut;
    }
    return lines;
}

std::size_t CTFramesetter::nextBreak(std::size_t begin, std::size_t end, CGFloat width) const
{
    // The first character of the line decides the mode for the whole line.
    auto mode = characters_[begin].attributes.lineBreakMode.value_or(kWordWrapping);
    if (mode != kWordWrapping && mode != kCharWrapping)
        return end;
    CGFloat lineWidth = 0;
    std::optional<std::size_t> opportunity;
    for (std::size_t i = begin; i < end; ++i) {
        const auto& glyph = characters_[i].glyph;
        if (glyph.isWhitespace()) {
            lineWidth += glyph.advance;
            // Whitespace never forces a break, because it may hang past the edge, and it allows a
            // break right after it.
            opportunity = i + 1;
            continue;
        }
        // An ideographic character allows a break before itself, and after itself once it fits.
        if (isIdeographic(glyph))
            opportunity = i;
        // The first character always goes on the line even when wider than width, so each line
        // advances. Word wrapping returns to the last opportunity; character wrapping, or a word
        // with no opportunity, breaks before the overflowing character. For example, with width 20
        // and 5-point advances, "ab cd" fits "ab c" exactly, then d overflows, and the line breaks
        // after the space at 3.
        if (i > begin && lineWidth + glyph.advance > width + kTolerance)
            return mode == kWordWrapping && opportunity && *opportunity > begin ? *opportunity : i;
        lineWidth += glyph.advance;
        if (isIdeographic(glyph))
            opportunity = i + 1;
    }
    return end;
}

CTLine CTFramesetter::makeLine(std::size_t begin, std::size_t end) const
{
    std::vector<CTRun> runs;
    for (std::size_t i = begin; i < end; ++i) {
        // A new run starts whenever the attributes change, so neighbouring characters with equal
        // attributes share one run.
        if (runs.empty() || runs.back().attributes() != characters_[i].attributes)
            runs.emplace_back(characters_[i].attributes, *metrics_);
        runs.back().appendGlyph(characters_[i].glyph);
    }
    return CTLine(std::move(runs));
}

std::vector<CGFloat> CTFramesetter::baselinesWithin(const std::vector<CTLine>& lines, CGFloat height) const
{
    std::vector<CGFloat> baselines;
    CGFloat top = 0;
    for (const auto& line : lines) {
        auto bounds = line.typographicBounds();
        CGFloat baseline = top + bounds.ascent;
        // Stops at the first line that does not fit, and later lines are dropped even if they are
        // shorter.
        if (baseline + bounds.descent > height + kTolerance)
            break;
        baselines.push_back(baseline);
        // The leading from typographicBounds is always zero, so lines stack with no gap between
        // them.
        top = baseline + bounds.descent + bounds.leading;
    }
    return baselines;
}
