#include "service/lib/ServiceServer.h"

#include "service/lib/ConnectionStream.h"

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace kovaline {
namespace {

// The accepting thread hands each connection straight to the arriving connections, which takes
// no time, so the server's own queue runs its jobs where they are given.
class HandOverAtOnce : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override { job(); }
    void shutdown() override { }
};

}

ServiceServer::ServiceServer(Limits limits)
    : limits_(limits)
    , workers_(limits.workers)
    , arrivals_(limits.arriving, [this](ArrivedConnection arrived) {
        auto connection = std::make_shared<const ArrivedConnection>(std::move(arrived));
        workers_.enqueue([this, connection] { serve(*connection); });
    })
{
    new_task_queue = [] { return std::make_unique<HandOverAtOnce>().release(); };
}

ServiceServer::~ServiceServer()
{
    stopServing();
}

void ServiceServer::stopServing()
{
    arrivals_.stop();
    workers_.shutdown();
}

bool ServiceServer::process_and_close_socket(socket_t sock)
{
    arrivals_.admit(sock);
    return true;
}

void ServiceServer::serve(const ArrivedConnection& connection)
{
    ConnectionStream stream(connection, limits_.arriving.readTimeoutSeconds, limits_.writeTimeoutSeconds);
    bool closed = false;
    process_request(stream, true, closed, nullptr);
    ::shutdown(connection.socket, SHUT_RDWR);
    ::close(connection.socket);
}

}
