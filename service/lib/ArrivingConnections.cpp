/*
 * Holds freshly accepted sockets on one background thread until enough of each request has come,
 * then passes the connection to the Ready callback. admit queues a socket under the mutex from any
 * thread and writes a byte to a pipe that wakes the poll loop. run polls the pipe and every
 * waiting socket, reads what came, and then hands each connection on, closes it or keeps it
 * waiting. Per-address counts in waitingAt_ cap how many connections one peer has waiting, and
 * forget undoes the count on every exit. stop sets the flag, wakes the thread and joins it, and
 * the thread closes everything still queued or waiting on its way out.
 */
#include "service/lib/ArrivingConnections.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <string_view>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kovaline {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kTimedOutReply = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::size_t kReadChunk = 16 * 1024;

Clock::duration seconds(double value)
{
    // Turns the fractional seconds of Limits into clock ticks, so 0.5 becomes half a second.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}

bool startsWithName(std::string_view line, std::string_view name)
{
    // The line must be longer than the name and have ':' right after it. The name matches
    // case-insensitively, so "content-length:" matches "Content-Length".
    return line.size() > name.size() && line[name.size()] == ':'
        && std::equal(name.begin(), name.end(), line.begin(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// The value of the first header of that name in the head, without blanks; empty when absent.
std::string_view headerValue(std::string_view head, std::string_view name)
{
    // The walk starts at the first line break, which skips the request line. Each line ends at the
    // next "\r\n" or at the end of the head.
    for (std::size_t start = head.find("\r\n"); start != std::string_view::npos && start + 2 < head.size();) {
        const auto end = head.find("\r\n", start + 2);
        auto line = head.substr(start + 2, end == std::string_view::npos ? std::string_view::npos : end - start - 2);
        if (startsWithName(line, name)) {
            auto value = line.substr(name.size() + 1);
            const auto first = value.find_first_not_of(" \t");
            // Spaces and tabs are cut from both sides, so "Content-Length:  42 " yields "42". A
            // value of blanks only yields empty.
            return first == std::string_view::npos ? std::string_view() : value.substr(first, value.find_last_not_of(" \t") - first + 1);
        }
        start = end;
    }
    return {};
}

void peerOf(int socket, ArrivedConnection& connection)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    // When the peer cannot be read, the address stays empty and the port 0, so all such sockets
    // share one count under the empty address.
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        connection.port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        connection.port = ntohs(v6.sin6_port);
    }
    connection.address = text;
}

void closeSocket(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

}

ArrivingConnections::ArrivingConnections(Limits limits, Ready ready)
    : limits_(limits)
    , ready_(std::move(ready))
{
    // Both pipe ends are non-blocking, so writing a wake byte and draining the pipe never stall
    // the caller or the loop.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        wake_[0] = wake_[1] = -1;
    // The thread starts after the pipe exists, since run polls its read end.
    thread_ = std::thread([this] { run(); });
}

ArrivingConnections::~ArrivingConnections()
{
    stop();
    for (int end : wake_) {
        if (end >= 0)
            ::close(end);
    }
}

void ArrivingConnections::admit(int socket)
{
    {
        std::lock_guard lock(mutex_);
        // Once stopping is set, a late socket is closed here because the thread will not take it
        // in.
        if (stopping_) {
            closeSocket(socket);
            return;
        }
        admitted_.push_back(socket);
    }
    const char wake = 1;
    // The byte wakes poll. Its write result is ignored, because a full pipe already holds a
    // pending wake.
    [[maybe_unused]] auto written = ::write(wake_[1], &wake, 1);
}

void ArrivingConnections::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    const char wake = 1;
    [[maybe_unused]] auto written = ::write(wake_[1], &wake, 1);
    // stop may run twice, from the owner and then from the destructor, and joinable keeps the
    // second call from joining again.
    if (thread_.joinable())
        thread_.join();
}

bool ArrivingConnections::isServable(const std::string& received)
{
    const auto headEnd = received.find(kHeadEnd);
    // Without the head's end, the connection keeps waiting until kMaxHeadBytes, 16 KiB, have come,
    // and is then handed on as it is.
    if (headEnd == std::string::npos)
        return received.size() >= kMaxHeadBytes;
    const std::string_view head(received.data(), headEnd);
    // A client that waits to be told to go on would wait for nothing here.
    if (!headerValue(head, "Expect").empty())
        return true;
    const auto length = headerValue(head, "Content-Length");
    std::size_t bodyBytes = 0;
    // A missing or unparsable Content-Length leaves bodyBytes at 0, so the head alone is enough.
    std::from_chars(length.data(), length.data() + length.size(), bodyBytes);
    // The body bytes needed are the length capped at kEagerBodyBytes. A head ending at offset 200
    // with a length of 100 needs 304 bytes in all. With a 1 MiB body, only the first 64 KiB are
    // waited for.
    return received.size() - headEnd - kHeadEnd.size() >= std::min(bodyBytes, kEagerBodyBytes);
}

void ArrivingConnections::run()
{
    std::vector<pollfd> watched;
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
        }
        // Slot 0 is the wake pipe and waiting_[i] sits at slot i+1, which the walk below relies
        // on.
        watched.assign(1, pollfd { wake_[0], POLLIN, 0 });
        // The poll timeout is the nearest deadline or silence limit among the waiting connections,
        // and there is none when nothing waits.
        for (const auto& waiting : waiting_)
            watched.push_back({ waiting.connection.socket, POLLIN, 0 });
        ::poll(watched.data(), watched.size(), pollTimeoutMilliseconds());
        char drained[64];
        // The pipe is drained fully, so several wake bytes cause one pass rather than many.
        while (::read(wake_[0], drained, sizeof drained) > 0) {
        }
        // Walked backwards, so that what is removed leaves the rest of the walk in place.
        const auto now = Clock::now();
        for (std::size_t index = waiting_.size(); index-- > 0;) {
            auto& waiting = waiting_[index];
            // Any revents, including hang-up or error, leads to a read, and the read's result
            // decides whether to close.
            const bool readable = watched[index + 1].revents != 0;
            if (readable && !readFrom(waiting)) {
                close(waiting, false);
            } else if (isServable(waiting.connection.received)) {
                handOn(waiting);
            } else if (now >= waiting.connection.deadline || now - waiting.lastBytes >= seconds(limits_.readTimeoutSeconds)) {
                close(waiting, true);
            } else {
                continue;
            }
            // Each of the three outcomes above removes the entry. Only still-waiting connections
            // skip this through continue.
            waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(index));
        }
        // New sockets join only after the walk, so the indices in watched still match waiting_
        // during it. The new sockets are polled on the next turn.
        takeAdmitted();
    }
    // On stop, waiting sockets are closed with no 408 and no callback.
    for (const auto& waiting : waiting_)
        closeSocket(waiting.connection.socket);
    waiting_.clear();
    std::lock_guard lock(mutex_);
    for (int socket : admitted_)
        closeSocket(socket);
    admitted_.clear();
}

void ArrivingConnections::takeAdmitted()
{
    std::vector<int> admitted;
    {
        std::lock_guard lock(mutex_);
        admitted.swap(admitted_);
    }
    const auto now = Clock::now();
    for (int socket : admitted) {
        // The deadline counts from when the socket is taken in here, not from when it was
        // accepted, and lastBytes starts at the same moment.
        Waiting waiting { { socket, {}, 0, {}, now + seconds(limits_.requestDeadlineSeconds) }, now };
        peerOf(socket, waiting.connection);
        auto& count = waitingAt_[waiting.connection.address];
        // A refused socket is closed before the count goes up or the socket joins waiting_, so no
        // forget is owed for it.
        if (count >= limits_.waitingPerAddress) {
            closeSocket(socket);
            continue;
        }
        // Kept sockets are counted and made non-blocking, so a recv in readFrom cannot hold up the
        // other connections.
        ++count;
        ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
        waiting_.push_back(std::move(waiting));
    }
}

bool ArrivingConnections::readFrom(Waiting& waiting)
{
    auto& received = waiting.connection.received;
    const auto before = received.size();
    // The buffer grows by one chunk for recv to write into and is cut back to what came, so one
    // read takes at most 16 KiB.
    received.resize(before + kReadChunk);
    const auto got = ::recv(waiting.connection.socket, received.data() + before, kReadChunk, 0);
    received.resize(before + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got > 0) {
        waiting.lastBytes = Clock::now();
        return true;
    }
    // Zero bytes means the peer closed, so the result is false. Interrupted or would-block reads
    // keep the connection, and any other error closes it.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

void ArrivingConnections::close(const Waiting& waiting, bool timedOut)
{
    // The 408 is sent without blocking and without SIGPIPE. If the peer is gone the send just
    // fails, and the socket is closed anyway.
    if (timedOut)
        ::send(waiting.connection.socket, kTimedOutReply.data(), kTimedOutReply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    forget(waiting);
    closeSocket(waiting.connection.socket);
}

void ArrivingConnections::handOn(Waiting& waiting)
{
    // forget runs first because it reads the address, which moving the connection out leaves
    // unspecified.
    forget(waiting);
    ready_(std::move(waiting.connection));
}

void ArrivingConnections::forget(const Waiting& waiting)
{
    auto found = waitingAt_.find(waiting.connection.address);
    // Counts that reach zero are erased, so the map holds only addresses with something waiting.
    if (found != waitingAt_.end() && --found->second == 0)
        waitingAt_.erase(found);
}

int ArrivingConnections::pollTimeoutMilliseconds() const
{
    // A timeout of -1 makes poll block until a wake byte or a socket event.
    if (waiting_.empty())
        return -1;
    auto next = Clock::time_point::max();
    for (const auto& waiting : waiting_)
        next = std::min({ next, waiting.connection.deadline, waiting.lastBytes + seconds(limits_.readTimeoutSeconds) });
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    // One millisecond is added because the cast rounds down, so poll wakes just after the nearest
    // limit rather than before it. The result stays between 0 and 60 seconds.
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 60000));
}

}
