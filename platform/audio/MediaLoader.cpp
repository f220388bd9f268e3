#include "platform/audio/MediaLoader.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace kovaline {
namespace {

constexpr const char* kFileScheme = "file://";
// Files are read in pieces of the size libcurl hands over, so both kinds of source grow alike.
constexpr std::size_t kFileChunkBytes = 16384;
// A poll waits at most this long, so even without a wakeup a cancellation is noticed within a
// second.
constexpr int kPollMilliseconds = 1000;
// Loopback never goes through a proxy that the environment may name.
constexpr const char* kNoProxyHosts = "localhost,127.0.0.1,::1";
constexpr long kFirstFailingStatus = 400;
constexpr int64_t kFileDoesNotExist = -1100;
constexpr int64_t kBadServerResponse = -1011;
constexpr int64_t kCannotConnect = -1004;

std::optional<std::string> filePath(const std::string& url)
{
    const std::string scheme = kFileScheme;
    if (url.size() < scheme.size())
        return std::nullopt;
    const bool isFile = std::equal(scheme.begin(), scheme.end(), url.begin(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
    if (!isFile)
        return std::nullopt;
    return url.substr(scheme.size());
}

}

MediaLoader::MediaLoader(std::string url, Bytes onBytes, End onEnd)
    : url_(std::move(url))
    , onBytes_(std::move(onBytes))
    , onEnd_(std::move(onEnd))
    , thread_([this] { load(); })
{
}

MediaLoader::~MediaLoader()
{
    cancelled_ = true;
    {
        std::lock_guard lock(multiMutex_);
        if (multi_)
            curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    thread_.join();
}

void MediaLoader::load()
{
    const auto path = filePath(url_);
    auto error = path ? loadFile(*path) : loadNetwork();
    // After cancellation onEnd_ is not called, so a loader being destroyed never reports an end.
    if (!cancelled_)
        onEnd_(std::move(error));
}

std::optional<NSError> MediaLoader::loadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return NSError(kErrorDomain, kFileDoesNotExist, "The requested URL was not found on this server.");
    std::array<char, kFileChunkBytes> chunk {};
    // A short final read sets the stream's fail state, which ends the loop after those bytes have
    // been passed on.
    while (!cancelled_ && file) {
        file.read(chunk.data(), chunk.size());
        if (file.gcount() > 0)
            onBytes_(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    return std::nullopt;
}

std::size_t MediaLoader::received(char* bytes, std::size_t size, std::size_t count, void* loader)
{
    auto& self = *static_cast<MediaLoader*>(loader);
    // Returning fewer bytes than given makes libcurl abort the transfer with a write error, so a
    // cancel stops the transfer promptly.
    if (self.cancelled_)
        return 0;
    self.onBytes_(bytes, size * count);
    return size * count;
}

std::optional<NSError> MediaLoader::loadNetwork()
{
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // With this set, libcurl ends the transfer on an HTTP status of 400 or above with
    // CURLE_HTTP_RETURNED_ERROR, which is mapped below.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, kNoProxyHosts);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &MediaLoader::received);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard lock(multiMutex_);
        // Published under the mutex so the destructor's wakeup only touches the handle while it
        // exists.
        multi_ = multi;
    }
    int running = 1;
    while (running && !cancelled_) {
        curl_multi_perform(multi, &running);
        if (running)
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    CURLcode result = CURLE_OK;
    int left = 0;
    // Only the one easy handle was added, so a DONE message carries its result.
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    {
        std::lock_guard lock(multiMutex_);
        // Cleared before cleanup, so a destructor running now finds null and skips the wakeup.
        multi_ = nullptr;
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    // The status is checked first, so an HTTP failure is reported as a bad response with its code,
    // for example "The server returned status 404.", rather than as a connection error.
    if (status >= kFirstFailingStatus || result == CURLE_HTTP_RETURNED_ERROR)
        return NSError(kErrorDomain, kBadServerResponse, "The server returned status " + std::to_string(status) + ".");
    if (result != CURLE_OK)
        return NSError(kErrorDomain, kCannotConnect, curl_easy_strerror(result));
    return std::nullopt;
}

}
