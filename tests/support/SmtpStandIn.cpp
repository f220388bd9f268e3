/*
 * Runs a small SMTP server on a system-chosen port in a background thread, recording every
 * received line and every completed mail for tests to read. The constructor binds the socket and
 * starts serve(), which accepts connections one at a time and passes each to converse().
 * converse() reads lines, answers each verb with a fixed reply, and fills a Mail from AUTH, MAIL,
 * RCPT and DATA. mutex_ guards the recorded vectors because test code reads them while serve()
 * writes.
 */
#include "tests/support/SmtpStandIn.h"

#include "platform/foundation/Base64.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

namespace kovaline {
namespace {

// The poll timeout limits how long the destructor waits for serve() to see stopping_ between
// connections.
constexpr int kPollMilliseconds = 50;
// A client that stops talking is dropped after this long, so the stand-in always stops.
constexpr time_t kReceiveBoundSeconds = 10;

// Reads CR LF ended lines from a connection.
class LineReader {
public:
    explicit LineReader(int connection) : connection_(connection) { }

    std::optional<std::string> next()
    {
        // Buffered lines are returned first, so several lines that arrive in one recv are handed
        // out one at a time.
        for (;;) {
            auto end = buffer_.find("\r\n");
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                return line;
            }
            char chunk[4096];
            ssize_t read = recv(connection_, chunk, sizeof chunk, 0);
            // Peer close, a socket error or the SO_RCVTIMEO expiry ends the stream, and any
            // partial line still in the buffer is dropped.
            if (read <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(read));
        }
    }

private:
    int connection_;
    std::string buffer_;
};

void reply(int connection, const std::string& text)
{
    std::string line = text + "\r\n";
    // MSG_NOSIGNAL prevents SIGPIPE if the peer has already closed.
    send(connection, line.data(), line.size(), MSG_NOSIGNAL);
}

std::string upper(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The address inside "<...>".
std::string addressOf(const std::string& line)
{
    auto open = line.find('<');
    // The search for '>' starts at '<', so "MAIL FROM:<a@b>" gives "a@b", and a line without
    // brackets gives an empty string.
    auto close = line.find('>', open);
    return open == std::string::npos || close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

}

SmtpStandIn::SmtpStandIn(const std::string& listenAddress)
    : address_(listenAddress)
{
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, address_.c_str(), &address.sin_addr);
    // With port 0 the system picks a free port, which getsockname reads back for relayHost().
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

SmtpStandIn::~SmtpStandIn()
{
    // serve() checks stopping_ between polls, so join waits about one poll period, or until the
    // current conversation ends.
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string SmtpStandIn::relayHost() const
{
    return address_ + ":" + std::to_string(port_);
}

std::vector<SmtpStandIn::Mail> SmtpStandIn::mails() const
{
    std::lock_guard lock(mutex_);
    return mails_;
}

std::vector<std::string> SmtpStandIn::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

void SmtpStandIn::serve()
{
    while (!stopping_) {
        pollfd waiting { listener_, POLLIN, 0 };
        if (poll(&waiting, 1, kPollMilliseconds) <= 0)
            continue;
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0)
            continue;
        timeval bound { kReceiveBoundSeconds, 0 };
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        // A second client waits in the backlog until this conversation ends.
        converse(connection);
        close(connection);
    }
}

void SmtpStandIn::converse(int connection)
{
    LineReader reader(connection);
    Mail mail;
    reply(connection, "220 stand-in ESMTP");
    while (auto line = reader.next()) {
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(*line);
        }
        // The verb is the text before the first space, uppercased, so "ehlo host" matches EHLO.
        std::string verb = upper(line->substr(0, line->find(' ')));
        if (verb == "EHLO") {
            reply(connection, "250-stand-in");
            reply(connection, "250-AUTH PLAIN LOGIN");
            reply(connection, "250 8BITMIME");
        } else if (verb == "AUTH" && upper(*line).starts_with("AUTH PLAIN")) {
            // Eleven is the length of "AUTH PLAIN ". If no credential follows it, an empty 334
            // prompt asks for it on the next line.
            std::string encoded = line->size() > 11 ? line->substr(11) : std::string();
            if (encoded.empty()) {
                reply(connection, "334 ");
                encoded = reader.next().value_or("");
            }
            std::string plain = base64Decoded(encoded).value_or("");
            // The decoded form is authzid NUL login NUL password. If the two NULs are not both
            // found, login and password stay unchanged.
            auto first = plain.find('\0');
            auto second = plain.find('\0', first + 1);
            if (first != std::string::npos && second != std::string::npos) {
                mail.login = plain.substr(first + 1, second - first - 1);
                mail.password = plain.substr(second + 1);
            }
            reply(connection, "235 2.7.0 Authentication successful");
        } else if (verb == "AUTH") {
            reply(connection, "334 VXNlcm5hbWU6");
            mail.login = base64Decoded(reader.next().value_or("")).value_or("");
            reply(connection, "334 UGFzc3dvcmQ6");
            mail.password = base64Decoded(reader.next().value_or("")).value_or("");
            reply(connection, "235 2.7.0 Authentication successful");
        } else if (verb == "MAIL") {
            mail.from = addressOf(*line);
            reply(connection, "250 OK");
        } else if (verb == "RCPT") {
            mail.recipients.push_back(addressOf(*line));
            reply(connection, "250 OK");
        } else if (verb == "DATA") {
            reply(connection, "354 End data with <CR><LF>.<CR><LF>");
            while (auto dataLine = reader.next()) {
                if (*dataLine == ".")
                    break;
                // A leading ".." is reduced to one dot, and each kept line gets its CR LF back.
                mail.data += (dataLine->starts_with("..") ? dataLine->substr(1) : *dataLine) + "\r\n";
            }
            {
                std::lock_guard lock(mutex_);
                mails_.push_back(mail);
            }
            // The credentials carry over, so a later transaction on the same connection is
            // recorded under the same login.
            Mail next;
            next.login = mail.login;
            next.password = mail.password;
            mail = next;
            reply(connection, "250 OK");
        } else if (verb == "QUIT") {
            reply(connection, "221 Bye");
            return;
        } else {
            reply(connection, "250 OK");
        }
    }
}

}
