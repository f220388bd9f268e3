#pragma once

#include "platform/uikit/CGContext.h"
#include "platform/uikit/CGGeometry.h"
#include "platform/foundation/NSObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How an image shows in a bar: tinted by the bar (template) or in its own colours (original).
enum class UIImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

// An image: a named resource with its size, or a drawn image holding what was drawn into it.
class UIImage : public NSObject {
public:
    // Makes a named image known to `imageNamed` (the resources register theirs at start); false,
    // with a log line naming it, when an image of that name is registered already.
    static bool registerImageNamed(const std::string& name, CGSize size);
    // Gives the registered image of that name another size, as a test swaps in its own; false,
    // with a log line, when there is none to replace.
    static bool replaceImageNamed(const std::string& name, CGSize size);
    // The registered image of that name (also tried with ".png" added or removed); nil when missing.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    static std::shared_ptr<UIImage> imageWithDrawing(CGSize size, CGFloat scale, std::vector<CGContext::Operation> drawing);
    // An image read from the bytes of a PNG or JPEG file (its size from the file's header), known
    // by the name given, such as the address it was loaded from; nil when the bytes are neither.
    static std::shared_ptr<UIImage> imageWithData(std::string_view data, std::optional<std::string> name = std::nullopt);

    // A copy of the image with the rendering mode.
    std::shared_ptr<UIImage> imageWithRenderingMode(UIImageRenderingMode mode) const;

    const std::optional<std::string>& name() const { return name_; }
    CGSize size() const { return size_; }
    CGFloat scale() const { return scale_; }
    const std::vector<CGContext::Operation>& drawing() const { return drawing_; }
    UIImageRenderingMode renderingMode() const { return renderingMode_; }

private:
    std::optional<std::string> name_;
    CGSize size_;
    CGFloat scale_ = 1;
    std::vector<CGContext::Operation> drawing_;
    UIImageRenderingMode renderingMode_ = UIImageRenderingMode::Automatic;
};
