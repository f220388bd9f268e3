/*
 * Keeps one process-wide stack of drawing contexts, whose top is the current one. Image contexts
 * also record their size and scale so their drawing can become an image. UIGraphicsEndImageContext
 * pops only when an image context is on top, while UIGraphicsPopContext pops whatever is on top.
 */
#include "platform/uikit/UIGraphics.h"

#include "platform/uikit/UIScreen.h"

#include <vector>

namespace {

struct ContextEntry {
    std::shared_ptr<CGContext> context;
    bool isImageContext = false;
    CGSize size;
    CGFloat scale = 1;
};

std::vector<ContextEntry>& contextStack()
{
    static std::vector<ContextEntry> stack;
    return stack;
}

}

std::shared_ptr<CGContext> UIGraphicsGetCurrentContext()
{
    auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back().context;
}

void UIGraphicsPushContext(std::shared_ptr<CGContext> context)
{
    contextStack().push_back({ std::move(context), false, CGSizeZero, 1 });
}

void UIGraphicsPopContext()
{
    auto& stack = contextStack();
    if (!stack.empty())
        stack.pop_back();
}

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool, CGFloat scale)
{
    // Scale 0 takes the main screen's scale: on a screen of scale 2, a 10×10 context records scale
    // 2.
    CGFloat effectiveScale = scale == 0 ? UIScreen::mainScreen().scale() : scale;
    contextStack().push_back({ std::make_shared<CGContext>(), true, size, effectiveScale });
}

void UIGraphicsBeginImageContext(CGSize size)
{
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext()
{
    auto& stack = contextStack();
    // A plain pushed context on top yields nil, even with an image context beneath it.
    if (stack.empty() || !stack.back().isImageContext)
        return nullptr;
    const auto& top = stack.back();
    return UIImage::imageWithDrawing(top.size, top.scale, top.context->operations());
}

void UIGraphicsEndImageContext()
{
    auto& stack = contextStack();
    if (!stack.empty() && stack.back().isImageContext)
        stack.pop_back();
}
