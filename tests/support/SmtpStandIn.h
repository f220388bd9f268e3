#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kovaline {

// A mail server for tests, on loopback unless given another address of this machine: it speaks enough SMTP (EHLO, AUTH PLAIN and LOGIN,
// MAIL, RCPT, DATA, QUIT) to take mails, without TLS, and keeps what it was sent.
//
//   SmtpStandIn server;
//   message->setRelayHost(server.relayHost());   // "127.0.0.1:<port>"
//   ...
//   auto mails = server.mails();
class SmtpStandIn {
public:
    struct Mail {
        std::optional<std::string> login;
        std::optional<std::string> password;
        std::string from;
        std::vector<std::string> recipients;
        // The message as received, dot-stuffing undone.
        std::string data;
    };

    // Listens on the IPv4 address (one of this machine's) at a free port.
    explicit SmtpStandIn(const std::string& address = "127.0.0.1");
    ~SmtpStandIn();
    SmtpStandIn(const SmtpStandIn&) = delete;
    SmtpStandIn& operator=(const SmtpStandIn&) = delete;

    std::string relayHost() const;
    std::vector<Mail> mails() const;
    // Every command line received, in order, over all connections.
    std::vector<std::string> commands() const;

private:
    void serve();
    void converse(int connection);

    int listener_ = -1;
    std::string address_;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::vector<Mail> mails_;
    std::vector<std::string> commands_;
    std::thread thread_;
};

}
