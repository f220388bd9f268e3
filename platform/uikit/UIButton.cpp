/*
 * Builds a button from an image view and a title label that show the values stored for the
 * control's current state. Both subviews are made once, by the frame or coder initializer. Each
 * setter and each change of enabled, selected or highlighted then refreshes them, and layout
 * centres image and title side by side.
 */
#include "platform/uikit/UIButton.h"

#include "platform/foundation/PrintableText.h"

#include <algorithm>

namespace {

constexpr CGFloat kSystemFontSize = 15;

}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type)
{
    auto button = UIView::create<UIButton>();
    button->buttonType_ = type;
    return button;
}

void UIButton::initWithFrame(const CGRect& frame)
{
    UIControl::initWithFrame(frame);
    installContent();
}

void UIButton::initWithCoder(const CGRect& frame)
{
    UIControl::initWithCoder(frame);
    installContent();
}

void UIButton::installContent()
{
    // The label is the marker that content exists, so a second initializer call adds no second
    // pair of subviews.
    if (titleLabel_)
        return;
    imageView_ = UIView::create<UIImageView>();
    titleLabel_ = UIView::create<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(kSystemFontSize));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    // Values set before this point were stored but not shown, because refreshContent returns early
    // without a label. This call shows them.
    refreshContent();
}

void UIButton::setTitle(std::optional<std::string> title, unsigned state)
{
    titles_[state] = std::move(title);
    refreshContent();
}

std::optional<std::string> UIButton::titleForState(unsigned state) const
{
    return valueForState(titles_, state);
}

void UIButton::setTitleColor(std::optional<UIColor> color, unsigned state)
{
    titleColors_[state] = std::move(color);
    refreshContent();
}

std::optional<UIColor> UIButton::titleColorForState(unsigned state) const
{
    return valueForState(titleColors_, state);
}

void UIButton::setImage(std::shared_ptr<UIImage> image, unsigned state)
{
    images_[state] = std::move(image);
    refreshContent();
}

std::shared_ptr<UIImage> UIButton::imageForState(unsigned state) const
{
    return valueForState(images_, state);
}

void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, unsigned state)
{
    backgroundImages_[state] = std::move(image);
    // The background image has no subview of its own, so only a redraw is asked for.
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(unsigned state) const
{
    return valueForState(backgroundImages_, state);
}

void UIButton::setEnabled(bool enabled)
{
    UIControl::setEnabled(enabled);
    // Enabled, selected and highlighted change state(), which picks the title, colour and image
    // shown.
    refreshContent();
}

void UIButton::setSelected(bool selected)
{
    UIControl::setSelected(selected);
    refreshContent();
}

void UIButton::setHighlighted(bool highlighted)
{
    UIControl::setHighlighted(highlighted);
    refreshContent();
}

void UIButton::refreshContent()
{
    if (!titleLabel_)
        return;
    titleLabel_->setText(currentTitle());
    // With no colour for the current state or the normal state, the title is white.
    titleLabel_->setTextColor(titleColorForState(state()).value_or(UIColor::whiteColor()));
    imageView_->setImage(currentImage());
    setNeedsLayout();
}

CGSize UIButton::sizeThatFits(CGSize) const
{
    // The size argument is ignored. A 40 by 18 title beside a 20 by 20 image gives 60 by 20.
    CGSize titleSize = titleLabel_ ? titleLabel_->sizeThatFits(CGSizeZero) : CGSizeZero;
    auto image = currentImage();
    CGSize imageSize = image ? image->size() : CGSizeZero;
    return { titleSize.width + imageSize.width, std::max(titleSize.height, imageSize.height) };
}

void UIButton::layoutSubviews()
{
    if (!titleLabel_)
        return;
    CGSize titleSize = titleLabel_->sizeThatFits(CGSizeZero);
    auto image = currentImage();
    CGSize imageSize = image ? image->size() : CGSizeZero;
    // Title and image are centred as one row. In a button 100 wide, a 40-wide title and a 20-wide
    // image give left 20, with the image at 20 and the title at 40. Content wider than the bounds
    // gives a negative left.
    CGFloat left = (bounds().size.width - titleSize.width - imageSize.width) / 2;
    imageView_->setFrame(CGRectMake(left, (bounds().size.height - imageSize.height) / 2, imageSize.width, imageSize.height));
    titleLabel_->setFrame(CGRectMake(left + imageSize.width, (bounds().size.height - titleSize.height) / 2, titleSize.width, titleSize.height));
}

UIView::ScreenText UIButton::screenText() const
{
    std::string line = "button";
    auto image = currentImage();
    // The accessibility label, which falls back to the title, is preferred. The image name is used
    // only when that label is absent or empty.
    if (auto label = accessibilityLabel(); label && !label->empty())
        line += " " + kovaline::quotedText(*label);
    else if (image && image->name())
        line += " image " + kovaline::quotedText(*image->name());
    if (!isEnabled())
        line += " disabled";
    if (isSelected())
        line += " selected";
    return { line, false };
}

std::optional<std::string> UIButton::accessibilityLabel() const
{
    // An explicitly set label comes first, then the current state's title, then the label's text.
    if (auto explicitLabel = UIView::accessibilityLabel())
        return explicitLabel;
    if (auto title = currentTitle())
        return title;
    return titleLabel_ ? titleLabel_->text() : std::nullopt;
}
