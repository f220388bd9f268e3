#pragma once

#include "platform/net/HttpError.h"
#include "platform/net/HttpReply.h"
#include "platform/net/HttpRequest.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kovaline {

// The HTTP client: sends each request on its own network thread and reports the outcome on the
// main queue, never inline. Every request stands alone; nothing is cancelled or retried.
//
//     HttpClient::shared().send(HttpRequest::formPost(url, fields),
//         [](HttpReply&& reply) { keep(std::move(reply.json)); },
//         [](const HttpReply& reply, const HttpError& error) { report(error.code); });
//
// A request fails when no connection can be made, when it times out, when the status is outside
// 200 to 299, when the reply type is not accepted, or when a JSON body does not parse. The
// success callback is handed the reply to keep, so that a large body is moved, not copied. The
// callbacks are released on the main thread after the one that ran.
class HttpClient {
public:
    // A reply body larger than this is not received: the transfer fails. Far above any real reply.
    static constexpr std::size_t kMaxReplyBytes = 16 * 1024 * 1024;
    // Easy handles kept for reuse once their transfers end; more running at once are made anew.
    static constexpr std::size_t kIdleHandles = 4;

    using Success = std::function<void(HttpReply&&)>;
    using Failure = std::function<void(const HttpReply&, const HttpError&)>;

    static HttpClient& shared();

    void send(HttpRequest request, Success onSuccess, Failure onFailure);

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Transfer;

    HttpClient();
    // Wakes the network thread out of its wait on the multi handle, once it has one.
    static void wake(void* multi);
    void work();
    void startWaiting();
    void finishDone();
    static void complete(Transfer& transfer, int curlCode);
    // A libcurl easy handle for the next transfer: an idle one when there is, else a new one.
    void* idleHandle();
    void keepIdle(void* easy);

    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> waiting_;
    bool stopping_ = false;
    // A libcurl multi handle, made by the network thread (set under mutex_); only that thread
    // works with it and with running_, others only wake it.
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> running_;
    // Easy handles of finished transfers, cleared of their options, so that a request does not
    // pay for making one.
    std::vector<void*> idle_;
    std::thread thread_;
};

}
