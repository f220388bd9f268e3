#pragma once

#include "platform/foundation/NSError.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kovaline {

// Reads the bytes of a media address on a thread of its own: a "file://" address from the
// file system, anything else through libcurl. The callbacks run on that thread: the bytes as
// they come, then the end once, with an error when the source failed. Destroying the loader
// stops the reading at once and joins its thread.
class MediaLoader {
public:
    using Bytes = std::function<void(const char* bytes, std::size_t size)>;
    using End = std::function<void(std::optional<NSError> error)>;

    MediaLoader(std::string url, Bytes onBytes, End onEnd);
    ~MediaLoader();
    MediaLoader(const MediaLoader&) = delete;
    MediaLoader& operator=(const MediaLoader&) = delete;

    static constexpr const char* kErrorDomain = "NSURLErrorDomain";

private:
    void load();
    std::optional<NSError> loadFile(const std::string& path);
    std::optional<NSError> loadNetwork();
    static std::size_t received(char* bytes, std::size_t size, std::size_t count, void* loader);

    const std::string url_;
    Bytes onBytes_;
    End onEnd_;
    std::atomic<bool> cancelled_ = false;
    std::mutex multiMutex_;
    void* multi_ = nullptr;
    std::thread thread_;
};

}
