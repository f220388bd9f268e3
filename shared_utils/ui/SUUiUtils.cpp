/*
 * Renders views and solid colours into images, opens a store review page, and measures text. The
 * renders use a UIKit image context that is ended after the image is taken.
 */
#include "shared_utils/ui/SUUiUtils.h"

#include "platform/foundation/Utf16.h"
#include "platform/uikit/CTFramesetter.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIScreen.h"

#include <fmt/format.h>
#include <limits>

namespace {

constexpr CGFloat kUiDefaultFontSize = 14;
constexpr const char* kAppStoreReviewAddress = "http://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
                                               "?id={}&pageNumber=0&sortOrdering=2&type=Purple+Software&mt=8";

}

std::shared_ptr<UIImage> SUUiUtils::getViewSnap(const std::shared_ptr<UIView>& view, bool opaque)
{
    if (!view)
        return nullptr;
    // The context is sized to the view's bounds at the main screen's scale, so the snapshot
    // matches the device's pixel density.
    UIGraphicsBeginImageContextWithOptions(view->bounds().size, opaque, UIScreen::mainScreen().scale());
    view->drawViewHierarchyInRect(view->bounds(), true);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    // The image is taken before the context ends; ending it first would leave nothing to read.
    UIGraphicsEndImageContext();
    return image;
}

void SUUiUtils::gotoAppStoreCommentPage(const std::string& appId)
{
    // The app id is formatted into the review-page template at runtime and the result is opened.
    UIApplication::sharedApplication()->openURL(fmt::format(fmt::runtime(kAppStoreReviewAddress), appId));
}

UIColor SUUiUtils::getColorFromImage(std::shared_ptr<UIImage> image)
{
    return UIColor::colorWithPatternImage(std::move(image));
}

std::shared_ptr<UIImage> SUUiUtils::getImageWithColor(const UIColor& color)
{
    return getImageWithColor(color, CGSizeMake(1, 1));
}

std::shared_ptr<UIImage> SUUiUtils::getImageWithColor(const UIColor& color, CGSize size)
{
    return getImageWithColor(color, CGRect { CGPointZero, size });
}

std::shared_ptr<UIImage> SUUiUtils::getImageWithColor(const UIColor& color, CGPoint offset)
{
    return getImageWithColor(color, CGRect { offset, CGSizeMake(1, 1) });
}

std::shared_ptr<UIImage> SUUiUtils::getImageWithColor(const UIColor& color, const CGRect& rect)
{
    // The scale of 1.0 makes one point equal one pixel. The fill is drawn in the context's own
    // coordinates.
    UIGraphicsBeginImageContextWithOptions(rect.size, false, 1.0);
    auto context = UIGraphicsGetCurrentContext();
    context->setFillColor(color);
    context->fillRect(rect);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

CGSize SUUiUtils::getTextSize(const std::string& text, const std::optional<UIFont>& font, CGFloat)
{
    return getTextSize(text, font);
}

CGSize SUUiUtils::getTextSize(const std::string& text, const std::optional<UIFont>& font)
{
    // The width is unbounded, so the text is measured without wrapping.
    return font.value_or(UIFont::systemFontOfSize(kUiDefaultFontSize)).sizeOfText(text, std::numeric_limits<CGFloat>::max(), 1);
}

std::vector<std::string> SUUiUtils::getLinesArrayOfString(const std::string& text,
    const NSAttributedString& attributedString, CGFloat width)
{
    CTFramesetter framesetter(attributedString);
    // The frame's height is unbounded, so every line of the attributed text is laid out at that
    // width.
    auto frame = framesetter.createFrame(CGRectMake(0, 0, width, std::numeric_limits<float>::max()));
    std::vector<std::string> lines;
    for (const auto& line : frame->lines())
        lines.push_back(kovaline::utf16Substring(text, line.stringRange()));
    return lines;
}

CGFloat SUUiUtils::getHeightOfString(const UIView& view)
{
    // The height is unbounded, so the result is the full fitting height at the current width.
    return view.sizeThatFits(CGSizeMake(view.bounds().size.width, std::numeric_limits<CGFloat>::max())).height;
}
