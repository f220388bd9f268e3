#include "service/lib/StandInService.h"

#include "service/lib/ServiceRequestReader.h"
#include "service/lib/ServiceServer.h"
#include "service/lib/ServiceStatus.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include <sys/socket.h>

namespace kovaline {
namespace {

constexpr const char* kServicePathPrefix = "/KOVAServer/";
// Group 1 is the endpoint name; a trailing slash and anything after it are accepted but not part
// of the name.
constexpr const char* kEndpointPath = R"(/KOVAServer/([^/]+)(/.*)?)";
constexpr const char* kPicturePath = R"(/KOVAServer/(images/.+))";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kRefusalType = "text/plain; charset=utf-8";
constexpr int kNotFound = 404;

// Stored texts are UTF-8, but a reply never fails on one that is not.
std::string jsonText(const nlohmann::json& value)
{
    // No indent and ensure_ascii off, so non-ASCII text goes out as UTF-8 and invalid bytes are
    // replaced instead of throwing.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The body as it came, or each part of a multipart body; reading stops at the first limit passed.
struct Receipt {
    ReceivedRequest received;
    bool complete = false;
    bool overLimit = false;
};

Receipt receive(const httplib::Request& request, const httplib::ContentReader& content)
{
    Receipt receipt;
    auto& received = receipt.received;
    received.target = request.target;
    received.headers.insert(request.headers.begin(), request.headers.end());
    const bool multipart = request.is_multipart_form_data();
    const std::size_t bodyLimit = multipart ? ServiceRequestReader::kMaxBodyBytes : ServiceRequestReader::kMaxFormBytes;
    // The server itself skips a body whose declared length is over the limit.
    receipt.overLimit = request.get_header_value<uint64_t>("Content-Length") > bodyLimit;
    std::size_t total = 0;
    // Keeps the bytes when they fit the part's limit and the body's.
    const auto take = [&](std::string& into, std::size_t limit, const char* data, std::size_t length) {
        // total counts every byte offered, kept or not, so one limit covers all parts together:
        // two 600-byte parts against a 1000-byte body limit fail on the second.
        total += length;
        if (into.size() + length > limit || total > bodyLimit) {
            receipt.overLimit = true;
            return false;
        }
        into.append(data, length);
        return true;
    };
    if (!multipart) {
        receipt.complete = content([&](const char* data, std::size_t length) {
            return take(received.body, bodyLimit, data, length);
        });
        return receipt;
    }
    receipt.complete = content(
        [&](const httplib::MultipartFormData& part) {
            // The part after kMaxParts stops the read and marks the receipt over limit.
            if (received.parts.size() == ServiceRequestReader::kMaxParts) {
                receipt.overLimit = true;
                return false;
            }
            received.parts.push_back({ part.name, part.filename, part.content_type, {} });
            return true;
        },
        [&](const char* data, std::size_t length) {
            // Data before any part header ends the read without the over-limit flag, so it is
            // refused as a bad request.
            return !received.parts.empty()
                && take(received.parts.back().data, ServiceRequestReader::kMaxPartBytes, data, length);
        });
    return receipt;
}

void refuse(httplib::Response& response, const RequestRefusal& refusal)
{
    response.status = refusal.httpStatus;
    response.set_content(refusal.reason, kRefusalType);
}

}

StandInService::StandInService(ServiceState state, ServiceOptions options)
    : state_(std::move(state))
    , options_(options)
    , server_(std::make_unique<ServiceServer>(ServiceServer::Limits {
          { options.readTimeoutSeconds, options.requestDeadlineSeconds, options.waitingPerAddress },
          options.readTimeoutSeconds, static_cast<std::size_t>(options.workers) }))
{
}

StandInService::~StandInService()
{
    stop();
}

bool StandInService::start(const std::string& host, int port)
{
    server_->set_payload_max_length(ServiceRequestReader::kMaxFormBytes);
    server_->Post(kEndpointPath,
        [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& content) {
            answer(request, response, content);
        });
    server_->Get(kPicturePath, [this](const httplib::Request& request, httplib::Response& response) {
        auto picture = withState([&](ServiceState& state) { return state.picture(request.matches[1]); });
        if (!picture) {
            response.status = kNotFound;
            return;
        }
        response.set_content(picture->data, picture->contentType);
    });
    port_ = bind(host, port);
    if (port_ < 0)
        return false;
    host_ = host;
    // listenReturned_ lets stop tell a loop that has already ended from one that has not yet
    // started.
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenReturned_ = true;
    });
    return true;
}

int StandInService::bind(const std::string& host, int port)
{
    // The server listens with a backlog of five; it is widened once bound, so that a burst of
    // connections is not made to wait for retransmitted handshakes.
    int listening = -1;
    // Captures the descriptor of the socket httplib creates while binding; the default hook is put
    // back right after.
    server_->set_socket_options([&listening](int socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    // Port 0 asks httplib for any free port and returns it; otherwise the requested port, or -1 on
    // failure.
    const int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    server_->set_socket_options(httplib::default_socket_options);
    if (bound >= 0)
        ::listen(listening, SOMAXCONN);
    return bound;
}

void StandInService::stop()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a wait under way sees it once notified and returns at once.
        stopping_ = true;
    }
    stopped_.notify_all();
    if (!thread_.joinable())
        return;
    // The server ignores a stop that comes before its loop runs, so wait for the loop first.
    while (!server_->is_running() && !listenReturned_)
        std::this_thread::yield();
    server_->stop();
    thread_.join();
    // Only after the listener thread has joined, so no connection can arrive while the waiting
    // ones are closed.
    server_->stopServing();
}

std::string StandInService::baseUrl() const
{
    return "http://" + host_ + ":" + std::to_string(port_) + kServicePathPrefix;
}

std::size_t StandInService::busyWorkers() const
{
    return server_->busyWorkers();
}

void StandInService::scriptNext(const std::string& endpoint, ScriptedReply reply)
{
    std::lock_guard lock(mutex_);
    scripts_[endpoint].push_back(std::move(reply));
}

std::vector<ServiceRequest> StandInService::requests() const
{
    std::lock_guard lock(mutex_);
    // Copied under the lock, so callers can read them while requests keep arriving.
    return { requests_.begin(), requests_.end() };
}

std::vector<ServiceRequest> StandInService::requestsTo(const std::string& endpoint) const
{
    std::vector<ServiceRequest> found;
    for (auto& request : requests()) {
        if (request.endpoint == endpoint)
            found.push_back(request);
    }
    return found;
}

void StandInService::record(const ServiceRequest& request)
{
    if (options_.recordedRequests == 0)
        return;
    // Drops the oldest once the record is full: with a record of 1000, the 1001st request evicts
    // the first.
    if (requests_.size() == options_.recordedRequests)
        requests_.pop_front();
    requests_.push_back(request);
}

void StandInService::wait(double seconds)
{
    std::unique_lock lock(mutex_);
    // The mutex is released while waiting, so other requests are handled during a delay.
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

void StandInService::answer(const httplib::Request& request, httplib::Response& response,
    const httplib::ContentReader& content)
{
    // Requests refused here return before handle, so they are never recorded.
    const auto receipt = receive(request, content);
    if (!receipt.complete) {
        refuse(response,
            receipt.overLimit ? RequestRefusal { ServiceRequestReader::kTooLarge, "the body is larger than its limit" }
                              : RequestRefusal { ServiceRequestReader::kBadRequest, "the body could not be read" });
        return;
    }
    auto read = ServiceRequestReader::read(receipt.received);
    if (const auto* refusal = std::get_if<RequestRefusal>(&read)) {
        refuse(response, *refusal);
        return;
    }
    const auto& parsed = std::get<ServiceRequest>(read);
    ScriptedReply script;
    const auto body = handle(parsed, script);
    // handle has already released the lock, so the state changes and the record are visible during
    // the delay.
    if (script.delaySeconds > 0)
        wait(script.delaySeconds);
    if (script.dropConnection) {
        // Promises a body and closes the connection before sending any of it.
        response.set_content_provider(1, kJsonType, [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    if (!body) {
        response.status = kNotFound;
        return;
    }
    response.status = script.httpStatus;
    response.set_content(*body, script.contentType.value_or(kJsonType));
}

// The request is recorded and its state changes made at once, before any scripted delay, so that
// a test that sees the request also sees what it changed, as when a reply is slow on its way.
std::optional<std::string> StandInService::handle(const ServiceRequest& request, ScriptedReply& script)
{
    std::lock_guard lock(mutex_);
    record(request);
    // Only the front reply is taken, so queued scripts answer successive requests in order; once
    // none is left the endpoint's handler answers again.
    if (auto found = scripts_.find(request.endpoint); found != scripts_.end() && !found->second.empty()) {
        script = std::move(found->second.front());
        found->second.pop_front();
    }
    if (script.dropConnection)
        return std::nullopt;
    // A raw body wins over an envelope, and either one skips the token check and the handler,
    // leaving the state unchanged.
    if (script.body)
        return script.body;
    if (script.envelope)
        return jsonText(*script.envelope);
    const auto* endpoint = endpoints_.find(request.endpoint);
    if (!endpoint)
        return std::nullopt;
    // The token is checked before the handler runs, so a failed check changes no state.
    if (!EndpointTable::tokenMatches(*endpoint, request))
        return jsonText(ServiceReply { ServiceStatus::kTokenCheckFailed, "校验码校验失败", std::nullopt }.envelope());
    return jsonText(endpoint->handler(state_, request).envelope());
}

}
