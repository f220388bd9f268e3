#pragma once

#include "platform/uikit/CTFrame.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/TextMetrics.h"

#include <memory>
#include <vector>

// Lays out an attributed text: breaks it into lines by its paragraphs' line-break mode and
// measures them with the text metrics.
//
//   CTFramesetter framesetter(text);
//   CGSize size = framesetter.suggestFrameSizeWithConstraints(CGSizeMake(200, CGFLOAT_MAX));
//   auto frame = framesetter.createFrame(CGRectMake(0, 0, 200, size.height));
class CTFramesetter {
public:
    explicit CTFramesetter(const NSAttributedString& string,
        std::shared_ptr<const TextMetrics> metrics = TextMetrics::shared());

    // The size the whole text needs when its lines are at most constraints.width wide, cut to
    // the lines that fit constraints.height.
    CGSize suggestFrameSizeWithConstraints(CGSize constraints) const;
    // The lines that fit in the path, laid from its top.
    std::shared_ptr<CTFrame> createFrame(const CGRect& path) const;

private:
    struct Character {
        CTRun::Glyph glyph;
        NSAttributedString::Attributes attributes;
    };

    std::vector<CTLine> typesetLines(CGFloat width) const;
    std::vector<CTLine> breakParagraph(std::size_t begin, std::size_t end, CGFloat width) const;
    std::size_t nextBreak(std::size_t begin, std::size_t end, CGFloat width) const;
    CTLine makeLine(std::size_t begin, std::size_t end) const;
    // The lines, in order, that fit in a height, and their baselines measured from the top.
    std::vector<CGFloat> baselinesWithin(const std::vector<CTLine>& lines, CGFloat height) const;

    std::shared_ptr<const TextMetrics> metrics_;
    std::vector<Character> characters_;
};
