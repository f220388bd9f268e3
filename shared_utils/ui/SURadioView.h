#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "shared_utils/ui/SURadioViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One radio button: a round box with a knob that grows when on, and a text beside it. A tap
// turns it on (never off) with a 0.2-second animation and sends value-changed; a SURadioGroup
// makes several of them an exclusive choice.
class SURadioView : public UIControl {
public:
    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;
    // Frames are kept at least 10 wide and between 10 and 100 high.
    void setFrame(const CGRect& frame) override;
    void setBounds(const CGRect& bounds) override;
    void layoutSubviews() override;

    std::shared_ptr<SURadioViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SURadioViewDelegate>& delegate) { delegate_ = delegate; }
    bool isOn() const { return on_; }
    // Switching animates the parts and sends value-changed; the current state again does nothing.
    void setOn(bool on);
    // Marked as its group's chosen radio.
    bool isClick() const { return isClick_; }
    void setIsClick(bool click) { isClick_ = click; }
    std::int64_t value() const { return value_; }
    void setValue(std::int64_t value) { value_ = value; }

    // Inset of the box from the edges; box side minus knob side; gap between box area and text.
    double radioInterval() const { return radioInterval_; }
    void setRadioInterval(double interval);
    double radioBoxInterval() const { return radioBoxInterval_; }
    void setRadioBoxInterval(double interval) { radioBoxInterval_ = interval; }
    double lableInterval() const { return lableInterval_; }
    void setLableInterval(double interval);

    // Backgrounds of the box when on and off, of the knob and of the fixed inner dot.
    const std::optional<UIColor>& onTintColor() const { return onTintColor_; }
    void setOnTintColor(const UIColor& color);
    const std::optional<UIColor>& tintColor() const { return tintColor_; }
    void setTintColor(const UIColor& color);
    const std::optional<UIColor>& boxColor() const { return boxColor_; }
    void setBoxColor(const UIColor& color);
    const std::optional<UIColor>& boxBgColor() const { return boxBgColor_; }
    void setBoxBgColor(const UIColor& color);
    // Images of the box when on and off, in place of the colours.
    const std::shared_ptr<UIImage>& onImage() const { return onImage_; }
    void setOnImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& normalImage() const { return normalImage_; }
    void setNormalImage(std::shared_ptr<UIImage> image);

    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text);
    const std::optional<UIColor>& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    UIFont textFont() const { return lbText_->font(); }
    void setTextFont(const UIFont& font) { lbText_->setFont(font); }
    CGFloat textSize() const { return lbText_->font().pointSize(); }
    void setTextSize(CGFloat size) { lbText_->setFont(UIFont::systemFontOfSize(size)); }

    const std::shared_ptr<UIView>& containerView() const { return containerView_; }
    const std::shared_ptr<UIImageView>& onBoxView() const { return onBoxView_; }
    const std::shared_ptr<UIImageView>& offBoxView() const { return offBoxView_; }
    const std::shared_ptr<UIImageView>& offKnobView() const { return offKnobView_; }
    const std::shared_ptr<UIImageView>& knobView() const { return knobView_; }
    const std::shared_ptr<UILabel>& lbText() const { return lbText_; }

    // What the tap recogniser calls.
    void handleTapTapGestureRecognizerEvent(UITapGestureRecognizer& recognizer);

protected:
    // A radio that leaves its superview forgets its value-changed targets.
    void didMoveToSuperview() override;

private:
    struct Geometry {
        CGFloat height = 0;
        CGFloat box = 0;
        CGFloat knob = 0;
        CGFloat knobOffset = 0;
    };

    static CGRect adjusted(const CGRect& rect);
    void commonInit();
    Geometry geometry() const;
    CGRect boxFrame() const;
    CGRect knobFrame(bool on) const;
    CGRect labelFrame() const;
    void placeBoxes(bool on);
    static void paint(const std::shared_ptr<UIImageView>& part, const UIColor& color);
    // Stores a part's colour when it changed and paints the part with it.
    static void setPartColor(std::optional<UIColor>& stored, const std::shared_ptr<UIImageView>& part, const UIColor& color);

    std::weak_ptr<SURadioViewDelegate> delegate_;
    bool on_ = false;
    bool isClick_ = false;
    double radioInterval_ = 0;
    double radioBoxInterval_ = 4;
    double lableInterval_ = 10;
    std::optional<UIColor> onTintColor_;
    std::optional<UIColor> tintColor_;
    std::optional<UIColor> boxColor_;
    std::optional<UIColor> boxBgColor_;
    std::shared_ptr<UIImage> onImage_;
    std::shared_ptr<UIImage> normalImage_;
    std::optional<std::string> text_;
    std::optional<UIColor> textColor_;
    std::int64_t value_ = 0;

    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<UIImageView> onBoxView_;
    std::shared_ptr<UIImageView> offBoxView_;
    std::shared_ptr<UIImageView> offKnobView_;
    std::shared_ptr<UIImageView> knobView_;
    std::shared_ptr<UILabel> lbText_ = UIView::create<UILabel>();
};
