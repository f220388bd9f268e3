/*
 * Builds a radio control from a clear container that holds four round image views and a label, all
 * sized from the view's height. commonInit creates the parts once. geometry() turns the height and
 * the interval fields into box, knob and label frames, which layoutSubviews and setOn apply. A tap
 * only ever turns the radio on: it sends value-changed to the control's targets and then gives the
 * delegate value_.
 */
#include "shared_utils/ui/SURadioView.h"

#include <algorithm>

namespace {

// These are the limits adjusted() applies: a 5 by 200 frame becomes 10 by 100, and a 50 by 4 frame
// becomes 50 by 10.
constexpr CGFloat kMinimumWidth = 10;
constexpr CGFloat kMinimumHeight = 10;
constexpr CGFloat kMaximumHeight = 100;
constexpr double kSwitchDuration = 0.2;
constexpr double kGreyWhite = 0.5;

std::shared_ptr<UIImageView> makeRoundPart(const CGRect& frame, const std::optional<UIColor>& color)
{
    auto part = UIView::create<UIImageView>(frame);
    part->setContentMode(UIViewContentMode::ScaleAspectFit);
    part->setBackgroundColor(color);
    part->layer()->setCornerRadius(frame.size.width / 2);
    return part;
}

}

void SURadioView::initWithFrame(const CGRect& frame)
{
    UIControl::initWithFrame(frame);
    commonInit();
    isClick_ = false;
}

void SURadioView::initWithCoder(const CGRect& frame)
{
    UIControl::initWithCoder(frame);
    commonInit();
    isClick_ = false;
}

CGRect SURadioView::adjusted(const CGRect& rect)
{
    CGRect result = rect;
    result.size.width = std::max(result.size.width, kMinimumWidth);
    result.size.height = std::clamp(result.size.height, kMinimumHeight, kMaximumHeight);
    return result;
}

void SURadioView::setFrame(const CGRect& frame)
{
    // Every frame change goes through adjusted() and asks for a layout, so the parts follow the
    // new height.
    UIControl::setFrame(adjusted(frame));
    setNeedsLayout();
}

void SURadioView::setBounds(const CGRect& bounds)
{
    UIControl::setBounds(adjusted(bounds));
    setNeedsLayout();
}

void SURadioView::commonInit()
{
    // The colours are set before the parts exist, so setPartColor only stores them here, because
    // paint skips a null part. makeRoundPart below then reads the stored values.
    setOnTintColor(UIColor::blackColor());
    setTintColor(UIColor::colorWithWhite(kGreyWhite, 1));
    setBoxColor(UIColor::redColor());
    setBoxBgColor(UIColor::colorWithRed(0, 0, 1, 1));
    setBackgroundColor(UIColor::clearColor());
    setClipsToBounds(true);

    containerView_ = UIView::create(bounds());
    containerView_->setBackgroundColor(UIColor::clearColor());
    containerView_->setClipsToBounds(true);
    addSubview(containerView_);

    onBoxView_ = makeRoundPart(boxFrame(), onTintColor_);
    offBoxView_ = makeRoundPart(boxFrame(), tintColor_);
    // Both knobs start at the on-state size. layoutSubviews later shrinks knobView_ when the radio
    // is off, while offKnobView_ keeps this frame.
    offKnobView_ = makeRoundPart(knobFrame(true), boxBgColor_);
    knobView_ = makeRoundPart(knobFrame(true), boxColor_);
    for (const auto& part : { onBoxView_, offBoxView_, offKnobView_, knobView_ })
        containerView_->addSubview(part);

    lbText_->setFrame(labelFrame());
    lbText_->setBackgroundColor(UIColor::clearColor());
    lbText_->setTextAlignment(NSTextAlignment::Left);
    if (textColor_)
        lbText_->setTextColor(*textColor_);
    lbText_->setText(text_);
    containerView_->addSubview(lbText_);

    auto self = sharedAs<SURadioView>();
    UITapGestureRecognizer::addToView(self, UITapGestureRecognizer::create(self, &SURadioView::handleTapTapGestureRecognizerEvent));
}

SURadioView::Geometry SURadioView::geometry() const
{
    // With height 40, radioInterval_ 0 and radioBoxInterval_ 4, this gives box 40, knob 36 and
    // knobOffset 2, so the knob sits 2 points in from each side of the box.
    Geometry sizes;
    // Falls back to the view's own bounds until commonInit has made the container.
    sizes.height = containerView_ ? containerView_->bounds().size.height : bounds().size.height;
    sizes.box = sizes.height - 2 * radioInterval_;
    sizes.knob = sizes.box - radioBoxInterval_;
    sizes.knobOffset = (sizes.height - sizes.knob) / 2;
    return sizes;
}

CGRect SURadioView::boxFrame() const
{
    auto sizes = geometry();
    return CGRectMake(radioInterval_, radioInterval_, sizes.box, sizes.box);
}

CGRect SURadioView::knobFrame(bool on) const
{
    auto sizes = geometry();
    if (on)
        return CGRectMake(sizes.knobOffset, sizes.knobOffset, sizes.knob, sizes.knob);
    // Off gives a zero-size frame at (box/2, box/2), so animating to it shrinks the knob to a
    // point.
    return CGRectMake(sizes.box / 2, sizes.box / 2, 0, 0);
}

CGRect SURadioView::labelFrame() const
{
    CGFloat height = geometry().height;
    // The text starts after a square of the view's height plus the gap: height 40, lableInterval_
    // 10 and width 200 give x 50 and width 150.
    return CGRectMake(height + lableInterval_, 0, bounds().size.width - (height + lableInterval_), height);
}

void SURadioView::layoutSubviews()
{
    UIControl::layoutSubviews();
    // There is nothing to place until commonInit has built the parts.
    if (!containerView_)
        return;
    containerView_->setFrame(bounds());
    placeBoxes(on_);
    knobView_->setFrame(knobFrame(on_));
    knobView_->layer()->setCornerRadius(geometry().knob / 2);
    lbText_->setFrame(labelFrame());
}

void SURadioView::placeBoxes(bool on)
{
    CGRect box = boxFrame();
    // Only the box for the current state keeps a frame; the other box is collapsed to zero so it
    // cannot show.
    onBoxView_->setFrame(on ? box : CGRectZero);
    offBoxView_->setFrame(on ? CGRectZero : box);
    (on ? onBoxView_ : offBoxView_)->layer()->setCornerRadius(box.size.width / 2);
}

void SURadioView::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    auto self = sharedAs<SURadioView>();
    UIView::animateWithDuration(
        kSwitchDuration, [this, on] { knobView_->setFrame(knobFrame(on)); },
        [self, on](bool) { self->placeBoxes(on); });
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void SURadioView::handleTapTapGestureRecognizerEvent(UITapGestureRecognizer&)
{
    auto self = shared_from_this();
    // Tapping a radio that is already on changes nothing but isClick_. Value-changed targets run
    // inside setOn, before the delegate receives value_.
    if (!on_) {
        setOn(true);
        if (auto delegate = delegate_.lock())
            delegate->suRadioViewDidChangeValue(*this, value_);
    }
    isClick_ = true;
}

void SURadioView::didMoveToSuperview()
{
    UIControl::didMoveToSuperview();
    // Targets are dropped only when the view leaves its superview; moving to a new superview keeps
    // them.
    if (!superview())
        removeTarget(nullptr, UIControlEventValueChanged);
}

void SURadioView::setRadioInterval(double interval)
{
    radioInterval_ = interval;
    setNeedsLayout();
}

void SURadioView::setLableInterval(double interval)
{
    lableInterval_ = interval;
    lbText_->setFrame(labelFrame());
}

void SURadioView::paint(const std::shared_ptr<UIImageView>& part, const UIColor& color)
{
    if (!part)
        return;
    part->setImage(nullptr);
    part->setBackgroundColor(color);
}

void SURadioView::setPartColor(std::optional<UIColor>& stored, const std::shared_ptr<UIImageView>& part,
    const UIColor& color)
{
    // An empty stored colour never equals the given one, so the first call always stores the
    // colour and paints the part.
    if (color == stored)
        return;
    stored = color;
    paint(part, color);
}

void SURadioView::setOnTintColor(const UIColor& color)
{
    setPartColor(onTintColor_, onBoxView_, color);
}

void SURadioView::setTintColor(const UIColor& color)
{
    setPartColor(tintColor_, offBoxView_, color);
}

void SURadioView::setBoxColor(const UIColor& color)
{
    setPartColor(boxColor_, knobView_, color);
}

void SURadioView::setBoxBgColor(const UIColor& color)
{
    setPartColor(boxBgColor_, offKnobView_, color);
}

void SURadioView::setOnImage(std::shared_ptr<UIImage> image)
{
    onImage_ = std::move(image);
    // The backgrounds are cleared so the image shows. The knob then has neither a colour nor an
    // image, so the on state shows only onImage_.
    onBoxView_->setBackgroundColor(UIColor::clearColor());
    knobView_->setBackgroundColor(UIColor::clearColor());
    onBoxView_->setImage(onImage_);
    knobView_->setImage(nullptr);
}

void SURadioView::setNormalImage(std::shared_ptr<UIImage> image)
{
    normalImage_ = std::move(image);
    offBoxView_->setBackgroundColor(UIColor::clearColor());
    offKnobView_->setBackgroundColor(UIColor::clearColor());
    offBoxView_->setImage(normalImage_);
    offKnobView_->setImage(nullptr);
}

void SURadioView::setText(std::optional<std::string> text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    lbText_->setText(text_);
}

void SURadioView::setTextColor(const UIColor& color)
{
    textColor_ = color;
    lbText_->setTextColor(color);
}
