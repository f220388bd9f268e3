/*
 * Holds the lines a framesetter fitted into a path, along with their origins, and reports the
 * range of text they cover. It draws them into a context whose y axis runs downwards. Each line
 * origin is converted from text space by subtracting it from the given height. Runs are then laid
 * left to right from that point, and runs that ask for an underline get one.
 */
#include "platform/uikit/CTFrame.h"

namespace {

constexpr CGFloat kUnderlineOffset = 1;
constexpr CGFloat kUnderlineThickness = 1;

}

CTFrame::CTFrame(CGRect path, std::vector<CTLine> lines, std::vector<CGPoint> lineOrigins)
    : path_(path)
    , lines_(std::move(lines))
    , lineOrigins_(std::move(lineOrigins))
{
}

NSRange CTFrame::visibleStringRange() const
{
    // An empty frame gives an empty range; otherwise the range runs from the first line's start to
    // the last line's end.
    if (lines_.empty())
        return {};
    NSRange first = lines_.front().stringRange();
    return NSMakeRange(first.location, lines_.back().stringRange().end() - first.location);
}

void CTFrame::drawFlipped(CGContext& context, CGFloat height) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        CGFloat x = path_.origin.x + lineOrigins_[i].x;
        // Text space has y upwards, so a line origin at y 10 in a path at y 0, drawn with height
        // 100, gets its baseline at 90.
        CGFloat baseline = height - (path_.origin.y + lineOrigins_[i].y);
        for (const auto& run : lines_[i].runs()) {
            context.drawText(run.text(), CGRectMake(x, baseline - run.ascent(), run.width(), run.ascent() + run.descent()),
                run.font(), run.color());
            if (run.isUnderlined()) {
                context.saveGState();
                context.setFillColor(run.color());
                context.fillRect(CGRectMake(x, baseline + kUnderlineOffset, run.width(), kUnderlineThickness));
                context.restoreGState();
            }
            // Runs sit edge to edge, so each run starts where the previous one's width ends.
            x += run.width();
        }
    }
}
