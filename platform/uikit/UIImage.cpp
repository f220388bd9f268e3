#include "platform/uikit/UIImage.h"

#include "platform/foundation/SharedInstances.h"

#include <map>

namespace {

constexpr const char* kImageExtension = ".png";

// Kept with the shared instances, so that their reset also forgets every registered image.
struct NamedImages {
    std::map<std::string, CGSize> sizes;
};

std::map<std::string, CGSize>& registeredImages()
{
    return kovaline::sharedInstance<NamedImages>()->sizes;
}

std::optional<std::string> registeredName(const std::string& name)
{
    const auto& images = registeredImages();
    std::string extension = kImageExtension;
    std::vector<std::string> candidates { name, name + extension };
    if (name.ends_with(extension))
        candidates.push_back(name.substr(0, name.size() - extension.size()));
    for (const auto& candidate : candidates) {
        if (images.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

}

void UIImage::registerImageNamed(const std::string& name, CGSize size)
{
    registeredImages()[name] = size;
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name)
{
    auto found = registeredName(name);
    if (!found)
        return nullptr;
    auto image = std::make_shared<UIImage>();
    image->name_ = name;
    image->size_ = registeredImages().at(*found);
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithDrawing(CGSize size, CGFloat scale, std::vector<CGContext::Operation> drawing)
{
    auto image = std::make_shared<UIImage>();
    image->size_ = size;
    image->scale_ = scale;
    image->drawing_ = std::move(drawing);
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const
{
    auto image = std::make_shared<UIImage>();
    image->name_ = name_;
    image->size_ = size_;
    image->scale_ = scale_;
    image->drawing_ = drawing_;
    image->renderingMode_ = mode;
    return image;
}
