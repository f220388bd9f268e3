/*
 * Shows an image, switching to the highlighted image only while highlighted and only if one is
 * set. Each setter requests a redraw. Sizing, drawing and on-screen text all follow the image
 * shown.
 */
#include "platform/uikit/UIImageView.h"

#include "platform/foundation/PrintableText.h"

#include "platform/uikit/UIGraphics.h"

UIImageView::UIImageView()
{
    setUserInteractionEnabled(false);
}

std::shared_ptr<UIImageView> UIImageView::createWithImage(std::shared_ptr<UIImage> image)
{
    // A null image gives a zero-sized frame.
    CGSize size = image ? image->size() : CGSizeZero;
    auto view = UIView::create<UIImageView>(CGRectMake(0, 0, size.width, size.height));
    view->setImage(std::move(image));
    return view;
}

void UIImageView::setImage(std::shared_ptr<UIImage> image)
{
    image_ = std::move(image);
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(std::shared_ptr<UIImage> image)
{
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UIImageView::displayedImage() const
{
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

CGSize UIImageView::sizeThatFits(CGSize) const
{
    auto shown = displayedImage();
    // Ignores the offered size: the view fits its shown image exactly, or zero when there is none.
    return shown ? shown->size() : CGSizeZero;
}

void UIImageView::drawRect(const CGRect& rect)
{
    auto context = UIGraphicsGetCurrentContext();
    if (auto shown = displayedImage(); context && shown)
        context->drawImage(shown, rect);
}

UIView::ScreenText UIImageView::screenText() const
{
    auto image = displayedImage();
    // Unnamed images, such as drawn ones, give no text.
    if (!image || !image->name())
        return {};
    return { "image " + kovaline::quotedText(*image->name()) };
}
