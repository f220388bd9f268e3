#pragma once

#include "platform/uikit/CGContext.h"
#include "platform/uikit/UIImage.h"

#include <memory>

// The stack of current graphics contexts: views draw into the top one, and image contexts turn
// what was drawn into an image.

// The context drawing goes to now; nullptr outside drawing.
std::shared_ptr<CGContext> UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(std::shared_ptr<CGContext> context);
void UIGraphicsPopContext();

// scale 0 means the main screen's scale.
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
void UIGraphicsBeginImageContext(CGSize size);
// The image of what was drawn since the image context began; nil outside an image context.
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();
