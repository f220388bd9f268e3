/*
 * Adapts a connection that was already accepted, and may already hold received bytes, to httplib's
 * Stream. Reads first hand out the buffered bytes, counted by taken_, and only then poll and recv
 * on the socket, while writes poll and send. Each socket wait lasts at most the read or write
 * timeout, and reads are also cut at the connection's deadline. Calls failing with EAGAIN,
 * EWOULDBLOCK or EINTR are retried for as long as a fresh wait still allows.
 */
#include "service/lib/ConnectionStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace kovaline {
namespace {

using Clock = std::chrono::steady_clock;

// Converts fractional seconds, such as 2.5, into the steady clock's own tick duration.
Clock::duration streamSeconds(double value)
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}

bool interrupted()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

}

// Only a reference to the connection is kept, so the ArrivedConnection has to outlive this stream.
ConnectionStream::ConnectionStream(const ArrivedConnection& connection, double readTimeoutSeconds, double writeTimeoutSeconds)
    : connection_(connection)
    , readTimeout_(streamSeconds(readTimeoutSeconds))
    , writeTimeout_(streamSeconds(writeTimeoutSeconds))
{
}

bool ConnectionStream::is_readable() const
{
    // Buffered bytes that are not yet taken make the stream readable without touching the socket.
    return taken_ < connection_.received.size() || waitFor(POLLIN, readWait());
}

bool ConnectionStream::is_writable() const
{
    return waitFor(POLLOUT, writeTimeout_);
}

ssize_t ConnectionStream::read(char* ptr, size_t size)
{
    if (taken_ < connection_.received.size()) {
        const auto count = std::min(size, connection_.received.size() - taken_);
        std::memcpy(ptr, connection_.received.data() + taken_, count);
        taken_ += count;
        return static_cast<ssize_t>(count);
    }
    // Each retry polls again with a freshly computed readWait, so retries stop once the deadline
    // passes; a recv result of 0 at peer close is passed back unchanged.
    while (waitFor(POLLIN, readWait())) {
        const auto got = ::recv(connection_.socket, ptr, size, 0);
        if (got >= 0 || !interrupted())
            return got;
    }
    return -1;
}

ssize_t ConnectionStream::write(const char* ptr, size_t size)
{
    while (waitFor(POLLOUT, writeTimeout_)) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE.
        const auto sent = ::send(connection_.socket, ptr, size, MSG_NOSIGNAL);
        if (sent >= 0 || !interrupted())
            return sent;
    }
    return -1;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    ip = connection_.address;
    port = connection_.port;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    // When the lookup fails or the address is not IPv4, ip and port keep whatever the caller
    // passed in.
    if (::getsockname(connection_.socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET)
        return;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(address.sin_port);
}

socket_t ConnectionStream::socket() const
{
    return connection_.socket;
}

bool ConnectionStream::waitFor(short events, Clock::duration wait) const
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    // Waits shorter than a millisecond truncate to zero and count as not ready without polling; a
    // deadline already past gives a negative wait and also ends here.
    if (milliseconds <= 0)
        return false;
    pollfd watched { connection_.socket, events, 0 };
    return ::poll(&watched, 1, static_cast<int>(milliseconds)) > 0;
}

Clock::duration ConnectionStream::readWait() const
{
    // With a 5 s read timeout and 2 s left before the deadline, the wait is 2 s.
    return std::min(readTimeout_, connection_.deadline - Clock::now());
}

}
