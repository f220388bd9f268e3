#pragma once

#include "service/lib/ArrivingConnections.h"
#include "service/lib/ServiceWorkers.h"

#include <httplib.h>

#include <cstddef>

namespace kovaline {

// The HTTP server of the stand-in service. It accepts as any server does, but a new connection
// waits for its request among the arriving connections, on one thread, and takes a worker only
// once its request has come: slow clients hold sockets, not workers, and each request has a
// deadline for the whole of it.
class ServiceServer : public httplib::Server {
public:
    struct Limits {
        ArrivingConnections::Limits arriving;
        double writeTimeoutSeconds = 1;
        std::size_t workers = 64;
    };

    explicit ServiceServer(Limits limits);
    ~ServiceServer() override;

    // Closes the connections still arriving and lets the workers finish those they serve; call
    // once the server has stopped listening.
    void stopServing();

    // How many workers are serving a connection now.
    std::size_t busyWorkers() { return workers_.busy(); }

private:
    bool process_and_close_socket(socket_t sock) override;
    void serve(const ArrivedConnection& connection);

    const Limits limits_;
    ServiceWorkers workers_;
    ArrivingConnections arrivals_;
};

}
