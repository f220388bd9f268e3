/*
 * Declares the spinning indicator view. Each one keeps a style, an animating flag and a
 * hide-when-stopped flag, and is made through createWithStyle.
 */
#pragma once

#include "platform/uikit/UIView.h"

#include <memory>

enum class UIActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// The spinning busy sign: 37 points square in the large style, 20 otherwise.
class UIActivityIndicatorView : public UIView {
public:
    static std::shared_ptr<UIActivityIndicatorView> createWithStyle(UIActivityIndicatorViewStyle style);

    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    CGSize sizeThatFits(CGSize size) const override;
    // "busy" while it spins.
    ScreenText screenText() const override;

private:
    // A view made without createWithStyle keeps the White style.
    UIActivityIndicatorViewStyle style_ = UIActivityIndicatorViewStyle::White;
    bool animating_ = false;
    // Starts true, so a new indicator is set to hide while stopped.
    bool hidesWhenStopped_ = true;
};
