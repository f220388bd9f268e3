#pragma once

#include "shared_utils/ui/SURadioView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A control that makes its radio subviews an exclusive choice: turning one on turns the others
// off; the group keeps the chosen radio's text and value and calls one change target.
//
//   group->onSelectValueChangedTarget(screen, &PacketForm::onShareCountChanged);
//   group->setSelectValue(0);
//   auto chosen = group->selectValue();
class SURadioGroup : public UIControl, public SURadioViewDelegate {
public:
    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;

    // Adds each view as a subview (radios are registered again, which only lengthens the list).
    void addRadios(const std::vector<std::shared_ptr<UIView>>& views);
    const std::vector<std::shared_ptr<SURadioView>>& radios() const { return radios_; }

    const std::optional<std::string>& selectText() const { return selectText_; }
    // -1 until the first choice.
    std::int64_t selectValue() const { return selectValue_; }
    // Turns on the radios of the value, which turns the others off; the same value again does nothing.
    void setSelectValue(std::int64_t value);

    // The target's method is called with no argument after each change of choice.
    template <class T>
    void onSelectValueChangedTarget(const std::shared_ptr<T>& target, void (T::*method)())
    {
        valueChangeTarget_ = target;
        valueChangeSelector_ = [method](NSObject& object) {
            if (auto* receiver = dynamic_cast<T*>(&object))
                (receiver->*method)();
        };
    }
    std::shared_ptr<NSObject> valueChangeTarget() const { return valueChangeTarget_.lock(); }

    // Settings passed on to the radios that are subviews when they are set.
    double radioInterval() const { return radioInterval_; }
    void setRadioInterval(double interval);
    double lableInterval() const { return lableInterval_; }
    void setLableInterval(double interval);
    double textSize() const { return textSize_; }
    void setTextSize(double size);
    const std::optional<UIColor>& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    const std::optional<UIFont>& textFont() const { return textFont_; }
    void setTextFont(const UIFont& font);
    const std::shared_ptr<UIImage>& onImage() const { return onImage_; }
    void setOnImage(const std::shared_ptr<UIImage>& image);
    const std::shared_ptr<UIImage>& normalImage() const { return normalImage_; }
    void setNormalImage(const std::shared_ptr<UIImage>& image);
    void setOnTintColor(const UIColor& color);
    void setTintColor(const UIColor& color);
    void setBoxColor(const UIColor& color);
    void setBoxBgColor(const UIColor& color);

    // A radio's value-changed event.
    void handleSwitchEvent(UIControl& sender);
    // A tap turned a radio on.
    void suRadioViewDidChangeValue(SURadioView& radio, std::int64_t value) override;

protected:
    void didAddSubview(const std::shared_ptr<UIView>& view) override;

private:
    void commonInit();
    void registerRadio(const std::shared_ptr<SURadioView>& radio);
    void callChangeTarget();
    template <class Apply>
    void forEachRadio(Apply apply);

    std::optional<std::string> selectText_;
    std::int64_t selectValue_ = -1;
    double radioInterval_ = 0;
    double lableInterval_ = 0;
    double textSize_ = 0;
    std::optional<UIColor> textColor_;
    std::optional<UIFont> textFont_;
    std::shared_ptr<UIImage> onImage_;
    std::shared_ptr<UIImage> normalImage_;
    std::weak_ptr<NSObject> valueChangeTarget_;
    std::function<void(NSObject&)> valueChangeSelector_;
    std::vector<std::shared_ptr<SURadioView>> radios_;
    // Set while the group turns radios off, so their value-changed events get no reaction.
    bool switching_ = false;
};
