#pragma once

#include "service/lib/EndpointTable.h"
#include "service/lib/ScriptedReply.h"
#include "service/lib/ServiceState.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class ContentReader;
struct Request;
struct Response;
}

namespace kovaline {

struct RequestRefusal;
class ServiceServer;

// How the stand-in service serves: how many requests it serves at once, how long it waits for
// the next bytes of a request and for the whole of it, how many connections of one address may
// wait for their request at once, and how many of the latest requests it keeps for tests to read.
struct ServiceOptions {
    // Slow clients hold no worker while their request comes.
    int workers = 64;
    double readTimeoutSeconds = 1;
    double requestDeadlineSeconds = 10;
    std::size_t waitingPerAddress = 256;
    // None when it runs on its own; a bounded record keeps memory flat however long it serves.
    std::size_t recordedRequests = 1000;
};

// The stand-in operator service: answers POST "/KOVAServer/<endpoint>/" with form fields, checks
// each request's token, and answers with the JSON envelope from an in-memory state; a GET of
// "/KOVAServer/images/..." hands out an uploaded picture. Tests run it
// in-process on an ephemeral port and script the next replies of an endpoint:
//
//     StandInService service;
//     service.start();                                  // 127.0.0.1, a free port
//     ServiceAddress::setBaseUrl(service.baseUrl());
//     service.scriptNext("login", ScriptedReply::withHttpStatus(500));
class StandInService {
public:
    explicit StandInService(ServiceState state = ServiceState::builtIn(), ServiceOptions options = {});
    ~StandInService();
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    // Binds and serves on a thread of its own; port 0 takes a free one. False when it cannot bind.
    bool start(const std::string& host = "127.0.0.1", int port = 0);
    // Ends delays under way and stops serving.
    void stop();

    int port() const { return port_; }
    // "http://<host>:<port>/KOVAServer/".
    std::string baseUrl() const;

    // The next request of the endpoint is answered as scripted; several queue up in order.
    void scriptNext(const std::string& endpoint, ScriptedReply reply);
    // The latest requests the endpoints received (at most the options' record), in order of
    // arrival; requests refused at the door are not among them.
    std::vector<ServiceRequest> requests() const;
    // Those of one endpoint.
    std::vector<ServiceRequest> requestsTo(const std::string& endpoint) const;

    // How many workers are serving a request now: slow clients whose requests are still coming
    // hold none.
    std::size_t busyWorkers() const;

    // Runs `change` on the state under the service's lock.
    template <class Change>
    auto withState(Change&& change)
    {
        std::lock_guard lock(mutex_);
        return change(state_);
    }

private:
    // The port it bound to, or -1.
    int bind(const std::string& host, int port);
    void answer(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& content);
    // The reply body, the script taken for it filled in; none when there is no endpoint to answer
    // or the connection is to be dropped.
    std::optional<std::string> handle(const ServiceRequest& request, ScriptedReply& script);
    // Under the lock.
    void record(const ServiceRequest& request);
    // Waits up to the delay; returns early when the service stops.
    void wait(double seconds);

    ServiceState state_;
    const ServiceOptions options_;
    EndpointTable endpoints_ = EndpointTable::standard();
    std::unique_ptr<ServiceServer> server_;
    std::string host_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> listenReturned_ = false;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, std::deque<ScriptedReply>> scripts_;
    std::deque<ServiceRequest> requests_;
};

}
