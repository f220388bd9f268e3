#pragma once

#include "platform/uikit/UIControl.h"

#include <string>
#include <vector>

// A row of equal-width segments, one of them selected; a tap on another segment selects it and
// sends value-changed.
//
//   auto kinds = UISegmentedControl::createWithItems({ "登录密码", "交易密码" });
//   kinds->addTarget(screen, &Screen::onKindChanged, UIControlEventValueChanged);
class UISegmentedControl : public UIControl {
public:
    static constexpr long kNoSegment = -1;

    static std::shared_ptr<UISegmentedControl> createWithItems(std::vector<std::string> titles);

    long numberOfSegments() const { return static_cast<long>(titles_.size()); }
    // The title of the segment; empty for an index out of range.
    std::string titleForSegmentAtIndex(long index) const;
    long selectedSegmentIndex() const { return selected_; }
    // Selects the segment (kNoSegment or an index out of range: none), sending nothing.
    void setSelectedSegmentIndex(long index);

    void touchesEnded(const UITouch& touch) override;
    ScreenText screenText() const override;

private:
    // The segment under a point of the control's own coordinates; kNoSegment outside.
    long segmentAtPoint(CGPoint point) const;

    std::vector<std::string> titles_;
    long selected_ = kNoSegment;
};
