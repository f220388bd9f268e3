#pragma once

#include "platform/uikit/CGGeometry.h"

#include <string>
#include <vector>

// A font by name and size. Text is measured with the shared text metrics, as the text layout
// measures it, so that a label and laid-out text agree.
class UIFont {
public:
    static constexpr const char* kSystemFontName = "System";
    static constexpr const char* kBoldSystemFontName = "System-Bold";

    static UIFont systemFontOfSize(CGFloat size);
    static UIFont boldSystemFontOfSize(CGFloat size);
    static UIFont fontWithName(const std::string& name, CGFloat size);

    UIFont fontWithSize(CGFloat size) const;

    const std::string& fontName() const { return fontName_; }
    CGFloat pointSize() const { return pointSize_; }
    // The height of one line with its spacing: the metrics' ascent and descent and a fifth more.
    CGFloat lineHeight() const;

    // The advance of the text on one line.
    CGFloat widthOfText(const std::string& text) const;
    // The text broken into lines no wider than maxWidth (at character boundaries; explicit
    // line feeds always break).
    std::vector<std::string> linesOfText(const std::string& text, CGFloat maxWidth) const;
    // The size of the text broken at maxWidth, at most maxLines lines (0: no limit).
    CGSize sizeOfText(const std::string& text, CGFloat maxWidth, int maxLines = 0) const;

    bool operator==(const UIFont&) const = default;

private:
    std::string fontName_ = kSystemFontName;
    CGFloat pointSize_ = 17;
};
