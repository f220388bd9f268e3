#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kovaline {

// A connection whose request has arrived far enough to be served: the bytes read so far, and
// the time by which the rest of its request must have come.
struct ArrivedConnection {
    int socket = -1;
    std::string address;
    int port = 0;
    std::string received;
    std::chrono::steady_clock::time_point deadline;
};

// Where new connections wait for their request, all on one thread, so that no worker waits for
// the bytes of a slow client. A connection is handed on once its request head (and a small body,
// or the start of a large one) has come; it is closed when it falls silent for longer than the
// read timeout, when its whole request takes longer than the deadline, or at once when its
// address already has as many connections waiting as allowed.
//
//     ArrivingConnections arrivals(limits, [&](ArrivedConnection arrived) { workers.enqueue(...); });
//     arrivals.admit(socket);          // from the accepting thread
class ArrivingConnections {
public:
    struct Limits {
        double readTimeoutSeconds = 1;
        double requestDeadlineSeconds = 10;
        std::size_t waitingPerAddress = 256;
    };
    using Ready = std::function<void(ArrivedConnection)>;

    // Bytes of a body read before the connection is handed on; the rest is read by the worker.
    static constexpr std::size_t kEagerBodyBytes = 64 * 1024;
    // A head this long without its end is handed on as it is, for the server to refuse.
    static constexpr std::size_t kMaxHeadBytes = 16 * 1024;

    ArrivingConnections(Limits limits, Ready ready);
    ~ArrivingConnections();
    ArrivingConnections(const ArrivingConnections&) = delete;
    ArrivingConnections& operator=(const ArrivingConnections&) = delete;

    // Takes over the socket; any thread.
    void admit(int socket);
    // Closes every connection still waiting and ends the thread.
    void stop();

    // Whether what came is far enough along for a worker to serve: the head and a small body, the
    // head and the start of a large body, or a head too long to be one.
    static bool isServable(const std::string& received);

private:
    struct Waiting {
        ArrivedConnection connection;
        std::chrono::steady_clock::time_point lastBytes;
    };

    void run();
    // Moves the admitted sockets in, refusing those over their address's share.
    void takeAdmitted();
    // Reads what came; false when the connection is to be closed.
    bool readFrom(Waiting& waiting);
    void close(const Waiting& waiting, bool timedOut);
    void handOn(Waiting& waiting);
    void forget(const Waiting& waiting);
    int pollTimeoutMilliseconds() const;

    const Limits limits_;
    const Ready ready_;
    int wake_[2] = { -1, -1 };
    std::mutex mutex_;
    std::vector<int> admitted_;
    bool stopping_ = false;
    std::vector<Waiting> waiting_;
    std::map<std::string, std::size_t> waitingAt_;
    std::thread thread_;
};

}
