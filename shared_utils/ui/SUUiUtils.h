#pragma once

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Image and text-metric utilities of the view layer.
class SUUiUtils {
public:
    // An image of the view's bounds at the screen's scale, drawn from the view hierarchy; nil
    // for a nil view.
    static std::shared_ptr<UIImage> getViewSnap(const std::shared_ptr<UIView>& view, bool opaque);
    static void gotoAppStoreCommentPage(const std::string& appId);
    static UIColor getColorFromImage(std::shared_ptr<UIImage> image);
    static std::shared_ptr<UIImage> getImageWithColor(const UIColor& color);
    static std::shared_ptr<UIImage> getImageWithColor(const UIColor& color, CGSize size);
    static std::shared_ptr<UIImage> getImageWithColor(const UIColor& color, CGPoint offset);
    // An image of the rectangle's size in which the rectangle, at its own origin, is filled.
    static std::shared_ptr<UIImage> getImageWithColor(const UIColor& color, const CGRect& rect);
    // The size of the text on one line; a nil font is the system font of size 14.
    static CGSize getTextSize(const std::string& text, const std::optional<UIFont>& font, CGFloat lineSpace);
    static CGSize getTextSize(const std::string& text, const std::optional<UIFont>& font);
    // The text of each line as the attributed form lays out in a frame of that width and
    // unlimited height, cut from the plain text by each line's range.
    static std::vector<std::string> getLinesArrayOfString(const std::string& text,
        const NSAttributedString& attributedString, CGFloat width);
    // The height the view asks for at its current width.
    static CGFloat getHeightOfString(const UIView& view);
};
