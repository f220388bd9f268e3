#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// Loads pictures by address into image views, as the screens show avatars: the placeholder at
// once, then the picture from memory, from the disk cache under Library/Caches, or from the
// network. A view shows only the picture of the address it was given last.
//
//     ImageLoader::shared()->setImageWithURL(imgHeader, user->head_image(), ZAVApiUtil::defaultHeader());
class ImageLoader {
public:
    static constexpr size_t kMemoryLimit = 100;
    static constexpr size_t kMaxPictureBytes = 8 * 1024 * 1024;
    static constexpr double kTimeoutSeconds = 30;

    // Told once, on the main thread, with the picture or nil when none came.
    using Completion = std::function<void(const std::shared_ptr<UIImage>& image)>;

    static std::shared_ptr<ImageLoader> shared();

    void setImageWithURL(const std::shared_ptr<UIImageView>& view, const std::optional<std::string>& url,
        std::shared_ptr<UIImage> placeholder, Completion completed = nullptr);
    // The address the view was given last; none when none.
    static std::optional<std::string> imageURL(const UIImageView& view);

    void clearMemory();
    void clearDisk();

private:
    static std::string diskPath(const std::string& url);
    std::shared_ptr<UIImage> cached(const std::string& url);
    void remember(const std::string& url, const std::shared_ptr<UIImage>& image);
    void fetch(const std::string& url);
    void deliver(const std::string& url, const std::shared_ptr<UIImage>& image);

    std::map<std::string, std::shared_ptr<UIImage>> memory_;
    std::deque<std::string> memoryOrder_;
    // The views waiting for each address under way, with their completions.
    struct Waiting {
        std::weak_ptr<UIImageView> view;
        Completion completed;
    };
    std::map<std::string, std::vector<Waiting>> waiting_;
};

}
