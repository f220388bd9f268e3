#pragma once

#include "platform/foundation/NSError.h"
#include "platform/foundation/NSObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

class SmtpMessage;

// Hears how a message's sending ended, on the main queue.
class SmtpMessageDelegate {
public:
    virtual ~SmtpMessageDelegate() = default;
    virtual void messageSent(SmtpMessage& message) = 0;
    virtual void messageFailed(SmtpMessage& message, const NSError& error) = 0;
};

// One part of the message's MIME body. The body is already in its transfer encoding.
struct SmtpPart {
    std::string contentType;
    std::optional<std::string> contentDisposition;
    std::string body;
    std::string contentTransferEncoding;
};

// A mail sent without any user interface to a relay host over SMTP (libcurl, on a background
// thread). The relay host is "host" or "host:port" (587 by default; 465 means TLS from the
// start). Credentials and mail leave the machine only over TLS with a verified certificate:
// plain SMTP is used only towards loopback ("localhost", 127.0.0.0/8 or ::1), only when no
// secure connection is wanted, and its socket opens only towards a loopback address. A relay
// text holding "@", "/", "?", "#", "\" or white space is refused.
//
//   auto message = std::make_shared<SmtpMessage>();
//   message->setFromEmail("logs@example.com");
//   ...
//   message->setDelegate(sender);
//   message->send();
class SmtpMessage : public NSObject {
public:
    const std::string& fromEmail() const { return fromEmail_; }
    void setFromEmail(std::string email) { fromEmail_ = std::move(email); }
    const std::string& toEmail() const { return toEmail_; }
    void setToEmail(std::string email) { toEmail_ = std::move(email); }
    // A blind copy: a recipient that the message's headers do not name.
    const std::string& bccEmail() const { return bccEmail_; }
    void setBccEmail(std::string email) { bccEmail_ = std::move(email); }
    const std::string& relayHost() const { return relayHost_; }
    void setRelayHost(std::string host) { relayHost_ = std::move(host); }
    bool requiresAuth() const { return requiresAuth_; }
    void setRequiresAuth(bool required) { requiresAuth_ = required; }
    const std::string& login() const { return login_; }
    void setLogin(std::string login) { login_ = std::move(login); }
    const std::string& pass() const { return pass_; }
    void setPass(std::string pass) { pass_ = std::move(pass); }
    bool wantsSecure() const { return wantsSecure_; }
    void setWantsSecure(bool secure) { wantsSecure_ = secure; }
    const std::string& subject() const { return subject_; }
    void setSubject(std::string subject) { subject_ = std::move(subject); }
    const std::vector<SmtpPart>& parts() const { return parts_; }
    void setParts(std::vector<SmtpPart> parts) { parts_ = std::move(parts); }
    std::weak_ptr<SmtpMessageDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<SmtpMessageDelegate> delegate) { delegate_ = std::move(delegate); }

    // Starts sending on a background thread; the delegate hears the outcome on the main queue.
    // The message keeps itself alive until then.
    void send();

    // The message as it goes over the wire: headers and MIME body, lines ended by CR LF.
    std::string messageText() const;
    // "SmtpMessage from … to … subject …".
    std::string description() const;
    // Whether the relay host is this machine: "localhost", or an address in 127.0.0.0/8 or ::1.
    static bool isLoopbackHost(const std::string& relayHost);

private:
    struct Outcome;
    Outcome transfer() const;

    std::string fromEmail_;
    std::string toEmail_;
    std::string bccEmail_;
    std::string relayHost_;
    bool requiresAuth_ = false;
    std::string login_;
    std::string pass_;
    bool wantsSecure_ = false;
    std::string subject_;
    std::vector<SmtpPart> parts_;
    std::weak_ptr<SmtpMessageDelegate> delegate_;
};

}
