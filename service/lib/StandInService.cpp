#include "service/lib/StandInService.h"

#include "service/lib/ServiceStatus.h"

#include <httplib.h>

#include <chrono>

namespace kovaline {
namespace {

constexpr const char* kPathPrefix = "/KOVAServer/";
constexpr const char* kEndpointPath = R"(/KOVAServer/([^/]+)(/.*)?)";
constexpr const char* kPicturePath = R"(/KOVAServer/(images/.+))";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr int kNotFound = 404;

// The segments after the endpoint name; the server has already decoded the path.
std::vector<std::string> pathSegments(const std::string& rest)
{
    std::vector<std::string> segments;
    size_t start = 1;
    while (start <= rest.size()) {
        auto end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        auto segment = rest.substr(start, end - start);
        if (!segment.empty() || end < rest.size())
            segments.push_back(segment);
        start = end + 1;
    }
    return segments;
}

ServiceRequest serviceRequest(const httplib::Request& request)
{
    ServiceRequest parsed;
    parsed.endpoint = request.matches[1];
    parsed.pathSegments = pathSegments(request.matches[2]);
    parsed.headers.insert(request.headers.begin(), request.headers.end());
    for (const auto& [name, value] : request.params)
        parsed.fields.emplace(name, value);
    for (const auto& [name, file] : request.files) {
        if (file.filename.empty())
            parsed.fields.emplace(name, file.content);
        else
            parsed.files.push_back({ name, file.filename, file.content_type, file.content });
    }
    return parsed;
}

}

StandInService::StandInService(ServiceState state)
    : state_(std::move(state))
    , server_(std::make_unique<httplib::Server>())
{
}

StandInService::~StandInService()
{
    stop();
}

bool StandInService::start(const std::string& host, int port)
{
    // One request per connection, so that stopping never waits for an idle keep-alive.
    server_->set_keep_alive_max_count(1);
    server_->Post(kEndpointPath, [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    });
    server_->Get(kPicturePath, [this](const httplib::Request& request, httplib::Response& response) {
        auto picture = withState([&](ServiceState& state) { return state.picture(request.matches[1]); });
        if (!picture) {
            response.status = kNotFound;
            return;
        }
        response.set_content(picture->data, picture->contentType);
    });
    port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (port_ < 0)
        return false;
    host_ = host;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenReturned_ = true;
    });
    return true;
}

void StandInService::stop()
{
    {
        std::lock_guard lock(mutex_);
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
}

std::string StandInService::baseUrl() const
{
    return "http://" + host_ + ":" + std::to_string(port_) + kPathPrefix;
}

void StandInService::scriptNext(const std::string& endpoint, ScriptedReply reply)
{
    std::lock_guard lock(mutex_);
    scripts_[endpoint].push_back(std::move(reply));
}

std::vector<ServiceRequest> StandInService::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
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

std::optional<ScriptedReply> StandInService::takeScript(const std::string& endpoint)
{
    std::lock_guard lock(mutex_);
    auto& queue = scripts_[endpoint];
    if (queue.empty())
        return std::nullopt;
    auto script = std::move(queue.front());
    queue.pop_front();
    return script;
}

void StandInService::wait(double seconds)
{
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

void StandInService::answer(const httplib::Request& request, httplib::Response& response)
{
    auto parsed = serviceRequest(request);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(parsed);
    }
    auto script = takeScript(parsed.endpoint).value_or(ScriptedReply {});
    if (script.delaySeconds > 0)
        wait(script.delaySeconds);
    if (script.dropConnection) {
        // Promises a body and closes the connection before sending any of it.
        response.set_content_provider(1, kJsonType, [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    response.status = script.httpStatus;
    if (!script.body && !script.envelope && !endpoints_.find(parsed.endpoint)) {
        response.status = kNotFound;
        return;
    }
    std::string body;
    if (script.body)
        body = *script.body;
    else if (script.envelope)
        body = script.envelope->dump();
    else
        body = replyBody(*endpoints_.find(parsed.endpoint), parsed);
    response.set_content(body, script.contentType.value_or(kJsonType));
}

std::string StandInService::replyBody(const Endpoint& endpoint, const ServiceRequest& request)
{
    if (!EndpointTable::tokenMatches(endpoint, request))
        return ServiceReply { ServiceStatus::kTokenCheckFailed, "校验码校验失败", std::nullopt }.envelope().dump();
    std::lock_guard lock(mutex_);
    return endpoint.handler(state_, request).envelope().dump();
}

}
