/*
 * Runs HTTP requests through libcurl's multi interface on one network thread. send queues a
 * Transfer under mutex_ and wakes the thread. Each loop turn puts waiting transfers on easy
 * handles in running_ and drives them. For each finished transfer it builds a reply or error and
 * posts the callbacks to the main run loop. mutex_ guards waiting_, multi_ and stopping_, while
 * running_ and idle_ are touched only on the network thread.
 */
#include "platform/net/HttpClient.h"

#include "platform/foundation/JsonText.h"

#include "platform/foundation/NSRunLoop.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <map>
#include <utility>

namespace kovaline {
namespace {

// The upper bound on one poll's wait when neither socket activity nor a wakeup ends it earlier.
constexpr int kHttpPollMilliseconds = 1000;
// The network thread's name, as debuggers and the benchmarks see it.
constexpr const char* kThreadName = "kovaline-http";
// Loopback never goes through a proxy that the environment may name.
constexpr const char* kHttpNoProxyHosts = "localhost,127.0.0.1,::1";

// Keeps the media type alone: "application/json; charset=utf-8" gives "application/json". Trailing
// blanks are trimmed, and a missing or blank header gives an empty string.
std::string mediaType(const char* contentType)
{
    if (!contentType)
        return {};
    std::string_view type = contentType;
    type = type.substr(0, type.find(';'));
    auto end = type.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string() : std::string(type.substr(0, end + 1));
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// An empty list accepts any reply. Otherwise the match ignores ASCII case, so "Application/JSON"
// matches "application/json".
bool accepts(const std::vector<std::string>& accepted, const std::string& type)
{
    if (accepted.empty())
        return true;
    return std::any_of(accepted.begin(), accepted.end(), [&](const auto& a) { return equalIgnoringCase(a, type); });
}

HttpError transportError(CURLcode code, const std::string& url)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::make(HttpError::kTimedOut, "The request timed out.", url);
    case CURLE_COULDNT_RESOLVE_HOST:
        return HttpError::make(HttpError::kCannotFindHost, "A server with the specified hostname could not be found.", url);
    case CURLE_COULDNT_CONNECT:
        return HttpError::make(HttpError::kCannotConnectToHost, "Could not connect to the server.", url);
    case CURLE_WRITE_ERROR:
        // Raised when appendBody refuses bytes past kMaxReplyBytes, because a short write count
        // makes libcurl fail the transfer.
        return HttpError::make(HttpError::kDataLengthExceedsMaximum, "The reply is larger than its limit.", url);
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return HttpError::make(HttpError::kNetworkConnectionLost, "The network connection was lost.", url);
    default:
        return HttpError::make(HttpError::kUnknown, curl_easy_strerror(code), url);
    }
}

// Keeps the bytes while the reply is within its limit; past it, the transfer stops.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto& received = *static_cast<std::string*>(target);
    // The check comes before appending, so received never grows past the limit.
    if (received.size() + size * count > HttpClient::kMaxReplyBytes)
        return 0;
    received.append(data, size * count);
    return size * count;
}

}

struct HttpClient::Transfer {
    // inFlight is declared first, so it is built before request takes sent; that is why it can
    // still read sent.url.
    Transfer(HttpRequest sent, Success success, Failure failure)
        : inFlight("the reply of " + sent.url)
        , request(std::move(sent))
        , onSuccess(std::move(success))
        , onFailure(std::move(failure))
    {
    }

    // Ends as the outcome is posted.
    NSRunLoop::OutsideWork inFlight;
    HttpRequest request;
    Success onSuccess;
    Failure onFailure;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string received;

    ~Transfer()
    {
        // After finishDone's handBack, the handle is already null here. Only transfers dropped
        // while still running clean up a handle this way.
        curl_easy_cleanup(handBack());
    }

    // Gives up the handle with every option of this request cleared, for the next request to use.
    CURL* handBack()
    {
        // The reset comes before the lists are freed, so the handle never keeps pointers to freed
        // headers or MIME data.
        if (easy)
            curl_easy_reset(easy);
        curl_mime_free(std::exchange(mime, nullptr));
        curl_slist_free_all(std::exchange(headers, nullptr));
        return std::exchange(easy, nullptr);
    }

    // Sets every option of the request on the handle, a fresh one or one cleared by handBack.
    void prepare(CURL* handle)
    {
        easy = handle;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Keeps libcurl from using signals, which a multi-threaded program requires.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, kHttpNoProxyHosts);
        // Seconds become milliseconds, so 7.5 gives 7500; libcurl treats 0 as no timeout.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        // libcurl keeps this buffer's address, so the Transfer must not move while it runs. The
        // unique_ptr that holds it keeps the address stable.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
        for (const auto& [name, value] : request.headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        // A GET sends no body even when fields are set, and multipart takes precedence over a
        // plain body.
        if (request.isGet)
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        else if (request.multipart)
            prepareMultipart();
        else
            prepareBody();
        // Set last, after prepareBody may have added the Content-Type line.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }

    void prepareBody()
    {
        if (request.formFields) {
            request.body = HttpRequest::formBody(*request.formFields);
            request.formFields.reset();
        }
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        // libcurl reads POSTFIELDS without copying, so request.body, filled from the form fields
        // once above, must live as long as the Transfer that holds it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
    }

    void prepareMultipart()
    {
        mime = curl_mime_init(easy);
        // Plain fields go first, then files, each file with its own name, file name and type.
        for (const auto& [name, value] : request.multipartFields) {
            auto* part = curl_mime_addpart(mime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        for (const auto& file : request.files) {
            auto* part = curl_mime_addpart(mime);
            curl_mime_name(part, file.name.c_str());
            curl_mime_filename(part, file.fileName.c_str());
            curl_mime_type(part, file.contentType.c_str());
            curl_mime_data(part, file.data.data(), file.data.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    }
};

HttpClient& HttpClient::shared()
{
    // Made on first use. Static locals are destroyed in reverse order, so the main run loop made
    // in the constructor outlives the client.
    static HttpClient client;
    return client;
}

HttpClient::HttpClient()
{
    // The main loop is made first, so that it outlives the transfers that count as its outside work.
    NSRunLoop::mainRunLoop();
    // libcurl's global set-up (its TLS library's too) and the multi handle are made on the network
    // thread, so that neither the launch nor the first request waits for them.
    thread_ = std::thread([this] { work(); });
    pthread_setname_np(thread_.native_handle(), kThreadName);
}

HttpClient::~HttpClient()
{
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // multi_ is read under the lock. If the thread has not made it yet, the thread sees
        // stopping_ at the top of its loop.
        multi = multi_;
    }
    // The wakeup cuts the current poll short, so join need not wait out up to a second.
    wake(multi);
    thread_.join();
    // The thread always stores multi_ before it can stop, so after join this frees the handle the
    // thread made.
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::send(HttpRequest request, Success onSuccess, Failure onFailure)
{
    auto transfer = std::make_unique<Transfer>(std::move(request), std::move(onSuccess), std::move(onFailure));
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(transfer));
        multi = multi_;
    }
    // Wakes the thread outside the lock. The request starts on the thread's next turn, and its
    // callbacks later run on the main run loop.
    wake(multi);
}

void HttpClient::wake(void* multi)
{
    // Before the multi handle exists, the network thread has yet to look at what is waiting. The
    // handle lives until the destructor has joined the thread.
    if (multi)
        curl_multi_wakeup(static_cast<CURLM*>(multi));
}

void HttpClient::work()
{
    static std::once_flag globalSetUp;
    std::call_once(globalSetUp, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto* multi = curl_multi_init();
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
        }
        startWaiting();
        int running = 0;
        curl_multi_perform(multi, &running);
        finishDone();
        // Returns on socket activity, on a wakeup from send or the destructor, or after
        // kHttpPollMilliseconds.
        curl_multi_poll(multi, nullptr, 0, kHttpPollMilliseconds, nullptr);
    }
    // Transfers still under way when the process ends are dropped unanswered.
    for (auto& [easy, transfer] : running_)
        curl_multi_remove_handle(multi, easy);
    // Clearing destroys each Transfer, which cleans up its handle; the callbacks of these
    // transfers never run.
    running_.clear();
    for (auto* easy : idle_)
        curl_easy_cleanup(easy);
    idle_.clear();
}

void HttpClient::startWaiting()
{
    std::deque<std::unique_ptr<Transfer>> started;
    {
        std::lock_guard lock(mutex_);
        // Swapping takes the whole queue at once. Handles are then prepared without holding
        // mutex_, so send is never blocked by libcurl work.
        started.swap(waiting_);
    }
    for (auto& transfer : started) {
        transfer->prepare(idleHandle());
        curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy);
        // Keyed by the easy handle, which is how finishDone finds the Transfer that a finished
        // message belongs to.
        running_.emplace(transfer->easy, std::move(transfer));
    }
}

void HttpClient::finishDone()
{
    auto* multi = static_cast<CURLM*>(multi_);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        int result = message->data.result;
        // The handle leaves the multi handle first, then complete reads its response info, and
        // only then is it reset and pooled. The extracted node keeps the Transfer alive until the
        // iteration ends.
        curl_multi_remove_handle(multi, easy);
        auto node = running_.extract(easy);
        complete(*node.mapped(), result);
        keepIdle(node.mapped()->handBack());
    }
}

void* HttpClient::idleHandle()
{
    // The most recently pooled handle is reused first; a fresh one is made when the pool is empty.
    if (idle_.empty())
        return curl_easy_init();
    auto* easy = idle_.back();
    idle_.pop_back();
    return easy;
}

void HttpClient::keepIdle(void* easy)
{
    if (idle_.size() < kIdleHandles)
        idle_.push_back(easy);
    else
        curl_easy_cleanup(easy);
}

void HttpClient::complete(Transfer& transfer, int curlCode)
{
    const auto& request = transfer.request;
    HttpReply reply;
    std::optional<HttpError> error;
    if (curlCode != CURLE_OK) {
        error = transportError(static_cast<CURLcode>(curlCode), request.url);
    } else {
        const char* contentType = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &reply.statusCode);
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType);
        reply.contentType = mediaType(contentType);
        reply.body = std::move(transfer.received);
        // A non-2xx reply still carries its status and body, so onFailure can read them. A 404
        // gives "bad HTTP status (404)".
        if (reply.statusCode < 200 || reply.statusCode > 299) {
            error = HttpError::make(HttpError::kBadServerResponse,
                fmt::format("Request failed: bad HTTP status ({})", reply.statusCode), request.url);
            error->userInfo["statusCode"] = reply.statusCode;
        } else if (!accepts(request.acceptedContentTypes, reply.contentType)) {
            error = HttpError::make(HttpError::kCannotDecodeContentData,
                fmt::format("Request failed: unacceptable content-type: {}", reply.contentType), request.url);
        } else if (request.reading != HttpBodyReading::Raw) {
            reply.json = kovaline::JsonText::read(*reply.body);
            if (reply.json.is_discarded()) {
                reply.json = nullptr;
                if (request.reading == HttpBodyReading::Json)
                    error = HttpError::make(HttpError::kJsonParseError,
                        "The data couldn't be read because it isn't in the correct format.", request.url);
            }
        }
    }
    // The callbacks travel to the main queue and are released there, after the one that runs.
    transfer.inFlight.handOver([onSuccess = std::move(transfer.onSuccess), onFailure = std::move(transfer.onFailure),
                                    reply = std::move(reply), error = std::move(error)]() mutable {
        if (error)
            onFailure(reply, *error);
        else
            onSuccess(std::move(reply));
    });
}

}
