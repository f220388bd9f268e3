#pragma once

#include "service/lib/ArrivingConnections.h"

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace kovaline {

// The server's view of one arrived connection: first the bytes read while it waited, then the
// socket. Each read waits at most the read timeout and never past the request's deadline; each
// write waits at most the write timeout.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(const ArrivedConnection& connection, double readTimeoutSeconds, double writeTimeoutSeconds);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

private:
    // Whether the socket is ready for the events within the wait, cut at the deadline for reads.
    bool waitFor(short events, std::chrono::steady_clock::duration wait) const;
    std::chrono::steady_clock::duration readWait() const;

    const ArrivedConnection& connection_;
    std::size_t taken_ = 0;
    const std::chrono::steady_clock::duration readTimeout_;
    const std::chrono::steady_clock::duration writeTimeout_;
};

}
