/*
 * Serves pictures from three layers: a memory map capped at kMemoryLimit entries, files under the
 * caches folder named by the address's MD5 digest, and an HTTP fetch. setImageWithURL tags the
 * view, shows the placeholder, and either answers from a cache or queues the view under its
 * address. A reply stores a decoded picture, then deliver hands it to the views still tagged with
 * that address and calls each completion.
 */
#include "platform/kits/ImageLoader.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Md5.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

#include <filesystem>

namespace kovaline {
namespace {

const char kImageURLKey = 0;
constexpr const char* kCacheFolder = "ImageCache";

// Example: a digest byte 0x0a adds "0a", so 16 bytes give 32 lowercase hex digits.
std::string hex(const std::array<unsigned char, 16>& digest)
{
    std::string text;
    for (unsigned char byte : digest)
        text += fmt::format("{:02x}", byte);
    return text;
}

std::string cacheFolder()
{
    return NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask, true).front() + "/" + kCacheFolder;
}

}

std::shared_ptr<ImageLoader> ImageLoader::shared()
{
    return sharedInstance<ImageLoader>();
}

void ImageLoader::setImageWithURL(const std::shared_ptr<UIImageView>& view, const std::optional<std::string>& url,
    std::shared_ptr<UIImage> placeholder, Completion completed)
{
    if (!view)
        return;
    // The address is recorded first, so deliver can tell whether this view was given another
    // address since; an absent address clears the tag.
    view->setAssociatedObject(&kImageURLKey, url ? std::make_shared<std::string>(*url) : nullptr);
    view->setImage(std::move(placeholder));
    std::shared_ptr<UIImage> image;
    // An empty or absent address leaves the placeholder and reports no picture; a cache hit is
    // shown at once.
    if (url && !url->empty() && !(image = cached(*url))) {
        auto& views = waiting_[*url];
        views.push_back({ view, std::move(completed) });
        // Only the first waiter for an address starts a fetch; later waiters share its reply.
        if (views.size() == 1)
            fetch(*url);
        return;
    }
    if (image)
        view->setImage(image);
    if (completed)
        NSRunLoop::mainRunLoop().post([completed, image] { completed(image); });
}

std::optional<std::string> ImageLoader::imageURL(const UIImageView& view)
{
    auto url = view.associated<std::string>(&kImageURLKey);
    return url ? std::optional(*url) : std::nullopt;
}

void ImageLoader::clearMemory()
{
    memory_.clear();
    memoryOrder_.clear();
}

void ImageLoader::clearDisk()
{
    std::error_code ignored;
    std::filesystem::remove_all(cacheFolder(), ignored);
}

std::string ImageLoader::diskPath(const std::string& url)
{
    return cacheFolder() + "/" + hex(md5Digest(url));
}

std::shared_ptr<UIImage> ImageLoader::cached(const std::string& url)
{
    if (auto found = memory_.find(url); found != memory_.end())
        return found->second;
    auto data = AtomicFile::read(diskPath(url));
    auto image = data ? UIImage::imageWithData(*data, url) : nullptr;
    if (image)
        remember(url, image);
    return image;
}

void ImageLoader::remember(const std::string& url, const std::shared_ptr<UIImage>& image)
{
    // Only a new address joins the order list, so the list holds each address once. Eviction drops
    // the oldest insertion and hits do not refresh it, so the 101st address pushes out the first.
    if (memory_.insert_or_assign(url, image).second)
        memoryOrder_.push_back(url);
    while (memoryOrder_.size() > kMemoryLimit) {
        memory_.erase(memoryOrder_.front());
        memoryOrder_.pop_front();
    }
}

void ImageLoader::fetch(const std::string& url)
{
    auto request = HttpRequest::get(url);
    request.timeoutSeconds = kTimeoutSeconds;
    // The replies hold the loader weakly; once the shared instance is reset, a late reply finds no
    // loader and is dropped.
    std::weak_ptr<ImageLoader> weakSelf = shared();
    HttpClient::shared().send(
        std::move(request),
        [weakSelf, url](const HttpReply& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            const auto& body = reply.body;
            // A body over kMaxPictureBytes, or one that does not decode, counts as no picture and
            // is not written to disk.
            auto image = body && body->size() <= kMaxPictureBytes ? UIImage::imageWithData(*body, url) : nullptr;
            if (image) {
                AtomicFile::write(diskPath(url), *body);
                self->remember(url, image);
            }
            self->deliver(url, image);
        },
        [weakSelf, url](const HttpReply&, const HttpError&) {
            if (auto self = weakSelf.lock())
                self->deliver(url, nullptr);
        });
}

// Views that were given another address since keep what they show.
void ImageLoader::deliver(const std::string& url, const std::shared_ptr<UIImage>& image)
{
    auto views = std::move(waiting_[url]);
    // The entry is erased before any callback runs, so a callback that asks for the same address
    // again does not join the list being walked.
    waiting_.erase(url);
    for (const auto& waiting : views) {
        auto view = waiting.view.lock();
        if (image && view && imageURL(*view) == url)
            view->setImage(image);
        if (waiting.completed)
            waiting.completed(image);
    }
}

}
