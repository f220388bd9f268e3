#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/foundation/NSRange.h"
#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIFont.h"
#include "shared_utils/ui/SUColorForStateObject.h"
#include "shared_utils/ui/SUTargetActionObject.h"

#include <memory>
#include <optional>
#include <vector>

// One styled range of a rich-text label: its font, a colour per touch state, an underline, and
// the targets told when a touch ends inside it.
//
//   auto link = std::make_shared<SURichTextAttribute>();
//   link->setRange(NSMakeRange(4, 5));
//   link->setShowUnderLine(true);
//   link->addTarget(screen, SUTargetObject::selector("onRegister", &LoginScreen::onRegister),
//       SUBaseTextRichView::kTouchUpInside);
class SURichTextAttribute : public NSObject {
public:
    static constexpr unsigned long kStateNormal = 0;
    static constexpr unsigned long kStateTouched = 1;

    NSRange range() const { return range_; }
    void setRange(NSRange range) { range_ = range; }
    // None: the range keeps the view's font.
    const std::optional<UIFont>& font() const { return font_; }
    void setFont(std::optional<UIFont> font) { font_ = std::move(font); }
    CGFloat fontSize() const;
    void setFontSize(CGFloat size);
    // The colour stored for the current state, black when none is.
    UIColor currentColor() const;
    unsigned long state() const { return state_; }
    void setState(unsigned long state) { state_ = state; }
    bool showUnderLine() const { return showUnderLine_; }
    void setShowUnderLine(bool show) { showUnderLine_ = show; }
    // When false the range still highlights but calls no target.
    bool userInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool adjustsWhenHighlighted() const { return adjustsWhenHighlighted_; }
    void setAdjustsWhenHighlighted(bool adjusts) { adjustsWhenHighlighted_ = adjusts; }
    const CGRect& bounds() const { return bounds_; }
    void setBounds(const CGRect& bounds) { bounds_ = bounds; }

    std::optional<UIColor> colorForState(unsigned long state) const;
    // A colour replaces or adds the state's entry; none removes it.
    void setColor(std::optional<UIColor> color, unsigned long state);

    void addTarget(const std::shared_ptr<NSObject>& target, SUTargetActionObject::Action action, unsigned long event);
    void removeTarget(const std::shared_ptr<NSObject>& target, const SUTargetActionObject::Action& action,
        unsigned long event);
    // Sends each target registered for exactly this event (first = this attribute when none).
    void sendActionsForControlEvents(unsigned long event, const std::shared_ptr<NSObject>& first,
        const std::shared_ptr<NSObject>& second);

    // Attributes are equal when their ranges are.
    bool isEqual(const std::shared_ptr<NSObject>& other) const;

private:
    NSRange range_;
    std::optional<UIFont> font_ = UIFont::systemFontOfSize(16);
    unsigned long state_ = kStateNormal;
    bool showUnderLine_ = false;
    bool userInteractionEnabled_ = true;
    bool adjustsWhenHighlighted_ = false;
    CGRect bounds_;
    std::vector<SUTargetActionObject> targets_;
    std::vector<SUColorForStateObject> colors_ { SUColorForStateObject() };
};
