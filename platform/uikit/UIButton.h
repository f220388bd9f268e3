/*
 * Declares a control that keeps its title, title colour, image and background image per state, in
 * maps keyed by state bits. Lookups fall back to the normal state.
 */
#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

enum class UIButtonType { Custom, System, DetailDisclosure, ContactAdd };

// A control showing a title and an image per state; a state without its own value shows the
// normal state's.
class UIButton : public UIControl {
public:
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

    void initWithFrame(const CGRect& frame) override;
    void initWithCoder(const CGRect& frame) override;

    UIButtonType buttonType() const { return buttonType_; }
    void setTitle(std::optional<std::string> title, unsigned state);
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitleColor(std::optional<UIColor> color, unsigned state);
    std::optional<UIColor> titleColorForState(unsigned state) const;
    void setImage(std::shared_ptr<UIImage> image, unsigned state);
    std::shared_ptr<UIImage> imageForState(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, unsigned state);
    std::shared_ptr<UIImage> backgroundImageForState(unsigned state) const;

    // Both read through state(), so they follow the enabled, selected and highlighted flags.
    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    std::optional<std::string> accessibilityLabel() const override;
    ScreenText screenText() const override;

private:
    // Looks up the exact combination of state bits, then the normal state, then a default T. A
    // button that is highlighted and selected asks for state 5. A title stored only for Selected
    // (4) is then skipped, and the Normal (0) title is shown.
    template <class T>
    static T valueForState(const std::map<unsigned, T>& values, unsigned state)
    {
        // An entry that exists but holds an empty value, such as a title set to nullopt, counts as
        // found and hides the normal state's value.
        if (auto found = values.find(state); found != values.end())
            return found->second;
        if (auto normal = values.find(UIControlStateNormal); normal != values.end())
            return normal->second;
        return T {};
    }

    void installContent();
    void refreshContent();

    UIButtonType buttonType_ = UIButtonType::Custom;
    // Keys are the bitmasks returned by state(). Setting a value adds or replaces the entry for
    // that state.
    std::map<unsigned, std::optional<std::string>> titles_;
    std::map<unsigned, std::optional<UIColor>> titleColors_;
    std::map<unsigned, std::shared_ptr<UIImage>> images_;
    std::map<unsigned, std::shared_ptr<UIImage>> backgroundImages_;
    // Both are null until installContent runs; refresh and layout check this first.
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
};
