#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/TextMetrics.h"

#include <string>
#include <vector>

// A stretch of one laid-out line whose characters share their attributes.
class CTRun {
public:
    // One character as laid out: where it sits in the text (UTF-16) and how far it advances.
    struct Glyph {
        std::size_t index = 0;
        std::size_t length = 1;
        char32_t character = 0;
        std::string bytes;
        CGFloat advance = 0;

        // Spaces, tabs, line feeds and the ideographic space: they may hang past a line's end.
        bool isWhitespace() const;
    };

    // The font of characters that set none.
    static UIFont defaultFont();

    CTRun(NSAttributedString::Attributes attributes, const TextMetrics& metrics);
    void appendGlyph(Glyph glyph);

    const NSAttributedString::Attributes& attributes() const { return attributes_; }
    UIFont font() const { return attributes_.font.value_or(defaultFont()); }
    UIColor color() const { return attributes_.foregroundColor.value_or(UIColor::blackColor()); }
    bool isUnderlined() const { return attributes_.underlineStyle.value_or(0) != 0; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    NSRange stringRange() const;
    CGFloat width() const { return width_; }
    CGFloat ascent() const { return ascent_; }
    CGFloat descent() const { return descent_; }
    // The run's characters without line feeds, as drawn.
    std::string text() const;

private:
    NSAttributedString::Attributes attributes_;
    std::vector<Glyph> glyphs_;
    CGFloat width_ = 0;
    CGFloat ascent_ = 0;
    CGFloat descent_ = 0;
};
