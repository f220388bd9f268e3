/*
 * Gathers SURadioView subviews into a group, registering each one so the group hears both its
 * value-changed event and its delegate call. A change records the chosen radio's text and value,
 * then calls the change target. handleSwitchEvent also turns off every other radio marked as
 * clicked. setSelectValue marks and turns on the radios holding a value without calling the
 * target. Appearance setters pass their value to the radios that are subviews at that moment.
 */
#include "shared_utils/ui/SURadioGroup.h"

#include <algorithm>

void SURadioGroup::initWithFrame(const CGRect& frame)
{
    UIControl::initWithFrame(frame);
    commonInit();
}

void SURadioGroup::initWithCoder(const CGRect& frame)
{
    UIControl::initWithCoder(frame);
    commonInit();
}

void SURadioGroup::commonInit()
{
    // Starts with no choice and rebuilds the list from the radio subviews already present.
    selectValue_ = -1;
    radios_.clear();
    for (const auto& view : subviews()) {
        if (auto radio = std::dynamic_pointer_cast<SURadioView>(view))
            registerRadio(radio);
    }
}

void SURadioGroup::didAddSubview(const std::shared_ptr<UIView>& view)
{
    UIControl::didAddSubview(view);
    // Every radio added as a subview is registered here, so radios need no separate call.
    if (auto radio = std::dynamic_pointer_cast<SURadioView>(view))
        registerRadio(radio);
}

void SURadioGroup::addRadios(const std::vector<std::shared_ptr<UIView>>& views)
{
    for (const auto& view : views) {
        addSubview(view);
        if (auto radio = std::dynamic_pointer_cast<SURadioView>(view))
            registerRadio(radio);
    }
}

void SURadioGroup::registerRadio(const std::shared_ptr<SURadioView>& radio)
{
    // radios_ is appended without a check, but the target is added only if the group is not
    // already among the radio's value-changed targets, so a radio registered twice still fires the
    // handler once.
    radios_.push_back(radio);
    auto self = sharedAs<SURadioGroup>();
    auto targets = radio->targetsForEvents(UIControlEventValueChanged);
    if (std::find(targets.begin(), targets.end(), std::static_pointer_cast<NSObject>(self)) == targets.end())
        radio->addTarget(self, &SURadioGroup::handleSwitchEvent, UIControlEventValueChanged);
    radio->setDelegate(self);
}

void SURadioGroup::setSelectValue(std::int64_t value)
{
    if (value == selectValue_)
        return;
    selectValue_ = value;
    // Every radio with this value is marked clicked and turned on, so two radios sharing value 2
    // both go on; the change target is not called from here.
    forEachRadio([value](SURadioView& radio) {
        if (radio.value() != value)
            return;
        radio.setIsClick(true);
        radio.setOn(true);
    });
}

void SURadioGroup::handleSwitchEvent(UIControl& sender)
{
    // Turning radios off below raises their value-changed events again; the flag makes those
    // nested calls return.
    if (switching_)
        return;
    // The strong reference keeps the group alive while the change target runs inside the loop.
    auto self = shared_from_this();
    // Iterates a copy, so views added or removed by a callback do not disturb the loop.
    for (const auto& view : std::vector(subviews())) {
        auto radio = std::dynamic_pointer_cast<SURadioView>(view);
        // Only radios marked clicked take part: the sender becomes the choice, and every other
        // clicked radio is unmarked and turned off. With A (value 1) on and B (value 2) tapped,
        // selectValue becomes 2, the target runs and A goes off.
        if (!radio || !radio->isClick())
            continue;
        if (radio.get() == &sender) {
            selectText_ = radio->text();
            setSelectValue(radio->value());
            callChangeTarget();
            continue;
        }
        radio->setIsClick(false);
        switching_ = true;
        radio->setOn(false);
        switching_ = false;
    }
}

void SURadioGroup::suRadioViewDidChangeValue(SURadioView& radio, std::int64_t value)
{
    selectText_ = radio.text();
    setSelectValue(value);
    callChangeTarget();
}

void SURadioGroup::callChangeTarget()
{
    auto target = valueChangeTarget_.lock();
    // A target that is gone or was never set is skipped, and the stored call ignores a target that
    // is not of the registered type.
    if (target && valueChangeSelector_)
        valueChangeSelector_(*target);
}

template <class Apply>
void SURadioGroup::forEachRadio(Apply apply)
{
    // Walks the current subviews, not radios_, so each radio is reached once even if registered
    // twice, and radios removed from the view are left out.
    for (const auto& view : std::vector(subviews())) {
        if (auto radio = std::dynamic_pointer_cast<SURadioView>(view))
            apply(*radio);
    }
}

void SURadioGroup::setRadioInterval(double interval)
{
    radioInterval_ = interval;
    forEachRadio([interval](SURadioView& radio) { radio.setRadioInterval(interval); });
}

void SURadioGroup::setLableInterval(double interval)
{
    lableInterval_ = interval;
    forEachRadio([interval](SURadioView& radio) { radio.setLableInterval(interval); });
}

void SURadioGroup::setTextSize(double size)
{
    textSize_ = size;
    forEachRadio([size](SURadioView& radio) { radio.setTextSize(size); });
}

void SURadioGroup::setTextColor(const UIColor& color)
{
    textColor_ = color;
    forEachRadio([&color](SURadioView& radio) { radio.setTextColor(color); });
}

void SURadioGroup::setTextFont(const UIFont& font)
{
    textFont_ = font;
    forEachRadio([&font](SURadioView& radio) { radio.setTextFont(font); });
}

void SURadioGroup::setOnImage(const std::shared_ptr<UIImage>& image)
{
    onImage_ = image;
    forEachRadio([&image](SURadioView& radio) { radio.setOnImage(image); });
}

void SURadioGroup::setNormalImage(const std::shared_ptr<UIImage>& image)
{
    normalImage_ = image;
    forEachRadio([&image](SURadioView& radio) { radio.setNormalImage(image); });
}

void SURadioGroup::setOnTintColor(const UIColor& color)
{
    // These colours are only passed on, not stored, so the group has no getter for them.
    forEachRadio([&color](SURadioView& radio) { radio.setOnTintColor(color); });
}

void SURadioGroup::setTintColor(const UIColor& color)
{
    forEachRadio([&color](SURadioView& radio) { radio.setTintColor(color); });
}

void SURadioGroup::setBoxColor(const UIColor& color)
{
    forEachRadio([&color](SURadioView& radio) { radio.setBoxColor(color); });
}

void SURadioGroup::setBoxBgColor(const UIColor& color)
{
    forEachRadio([&color](SURadioView& radio) { radio.setBoxBgColor(color); });
}
