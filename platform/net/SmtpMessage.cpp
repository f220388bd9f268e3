/*
 * Checks, builds and sends one mail through libcurl's SMTP support. send runs transfer on the
 * global queue and reports its result to the delegate on the main queue. transfer validates the
 * addresses and the relay text, then chooses between TLS and loopback-only plain SMTP. It uploads
 * the text that messageText assembles through a read callback. parseRelay feeds the validity
 * check, the loopback test and the address the connection uses.
 */
#include "platform/net/SmtpMessage.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/NSTimeZone.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <random>

namespace kovaline {
namespace {

constexpr const char* kSmtpErrorDomain = "SmtpMessage";
constexpr long kDefaultPort = 587;
constexpr long kImplicitTlsPort = 465;
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kTimeoutSeconds = 120;
// Loopback names that bypass any proxy, so a local relay is reached directly.
constexpr const char* kSmtpNoProxyHosts = "localhost,127.0.0.1,::1";
// The code of every error found before libcurl runs.
constexpr int kInvalidMessage = -1;

constexpr long kHighestPort = 65535;
// Bytes a relay text may not hold: anything a URL would read as user, path, query or fragment.
constexpr const char* kRelayRefusedBytes = "@/?#\\";

struct Relay {
    std::string host;
    long port = kDefaultPort;
};

bool isRefusedRelayByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Byte 0 is caught by the range test before strchr sees it, since strchr would otherwise match
    // the string's terminator.
    return byte <= 0x20 || byte == 0x7f || std::strchr(kRelayRefusedBytes, c) != nullptr;
}

// "host", "host:port", "[v6]" or "[v6]:port"; nothing for a text that is not one of them.
std::optional<Relay> parseRelay(const std::string& relayHost)
{
    if (relayHost.empty() || std::any_of(relayHost.begin(), relayHost.end(), isRefusedRelayByte))
        return std::nullopt;
    // Without a port the whole text is the host, and the port stays 587.
    Relay relay { relayHost };
    const bool bracketed = relayHost.starts_with('[');
    const auto colon = relayHost.rfind(':');
    // Unbracketed text yields a port only when it has exactly one colon, so "::1" stays a host.
    // Bracketed text counts only a colon right after "]": "[::1]:25" gives host "[::1]" and port
    // 25, while "[::1]" has no port.
    const bool portAfterHost = colon != std::string::npos
        && (bracketed ? colon > 0 && relayHost[colon - 1] == ']' : relayHost.find(':') == colon);
    if (portAfterHost) {
        relay.host = relayHost.substr(0, colon);
        const std::string digits = relayHost.substr(colon + 1);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), relay.port);
        // The digits must fill the rest of the text and lie in 1 to 65535, so "host:", "host:0"
        // and "host:25x" are all refused.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || relay.port <= 0 || relay.port > kHighestPort)
            return std::nullopt;
    }
    // The brackets are stripped after the port is cut off, so "[::1]:25" ends as host "::1";
    // "[::1" is refused.
    if (bracketed) {
        if (!relay.host.ends_with(']'))
            return std::nullopt;
        relay.host = relay.host.substr(1, relay.host.size() - 2);
    }
    if (relay.host.empty())
        return std::nullopt;
    return relay;
}

bool isLoopbackAddress(const sockaddr* address)
{
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return false;
}

// A plain connection opens only towards a loopback address, whatever the host name resolved to.
curl_socket_t openLoopbackSocket(void*, curlsocktype, curl_sockaddr* address)
{
    // Returning CURL_SOCKET_BAD gives libcurl no socket for this address, so a name such as
    // "localhost" that resolves elsewhere cannot reach it.
    if (!isLoopbackAddress(&address->addr))
        return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype, address->protocol);
}

// Header values lose line breaks, so that no value can start a header of its own.
std::string headerValue(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

std::string encodedWord(const std::string& text)
{
    // A non-ASCII subject becomes one base64 encoded word in UTF-8; an ASCII one passes unchanged.
    return isAscii(text) ? text : "=?UTF-8?B?" + base64Encoded(text) + "?=";
}

bool isAddress(const std::string& address)
{
    // Angle brackets and line breaks are refused because the address is wrapped in <> for the
    // envelope.
    return !address.empty() && address.find_first_of("\r\n<> ") == std::string::npos;
}

// Line ends of a text body become CR LF.
std::string withCrlf(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair drops its CR, and the LF then writes CR LF; a lone CR or LF also becomes CR
        // LF, so "a\r\nb\nc\rd" gets three CR LF line ends.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string dateHeader()
{
    NSDateFormatter formatter;
    // The POSIX locale keeps day and month names in English whatever the user's locale is.
    formatter.setLocale(NSLocale::localeWithLocaleIdentifier("en_US_POSIX"));
    formatter.setDateFormat("EEE, dd MMM yyyy HH:mm:ss Z");
    return formatter.stringFromDate(NSDate::date());
}

std::string newBoundary()
{
    std::random_device random;
    // Each draw is padded to eight hex digits, and every call of messageText makes a new boundary.
    return fmt::format("SmtpMessage-{:08x}{:08x}", random(), random());
}

struct Upload {
    std::string text;
    std::size_t sent = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* target)
{
    auto* upload = static_cast<Upload*>(target);
    // libcurl offers size times count bytes and gets whatever remains, up to that. A return of 0
    // once everything is sent ends the upload.
    size_t length = std::min(size * count, upload->text.size() - upload->sent);
    std::copy_n(upload->text.data() + upload->sent, length, buffer);
    upload->sent += length;
    return length;
}

}

struct SmtpMessage::Outcome {
    // Empty on success.
    std::optional<NSError> error;
};

bool SmtpMessage::isLoopbackHost(const std::string& relayHost)
{
    const auto relay = parseRelay(relayHost);
    if (!relay)
        return false;
    // Only this exact lower-case name counts. Any other text is judged as a literal address, so no
    // other host name is loopback here.
    if (relay->host == "localhost")
        return true;
    in_addr v4 {};
    if (inet_pton(AF_INET, relay->host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    return inet_pton(AF_INET6, relay->host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string SmtpMessage::messageText() const
{
    const std::string boundary = newBoundary();
    std::string text;
    text += "From: " + headerValue(fromEmail_) + "\r\n";
    text += "To: " + headerValue(toEmail_) + "\r\n";
    text += "Subject: " + encodedWord(headerValue(subject_)) + "\r\n";
    text += "Date: " + dateHeader() + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    text += "\r\n";
    // Each part gets its own headers and a body with CR LF line ends. With no parts, the body
    // holds only the closing boundary.
    for (const auto& part : parts_) {
        text += "--" + boundary + "\r\n";
        text += "Content-Type: " + part.contentType + "\r\n";
        if (part.contentDisposition)
            text += "Content-Disposition: " + *part.contentDisposition + "\r\n";
        text += "Content-Transfer-Encoding: " + part.contentTransferEncoding + "\r\n";
        text += "\r\n";
        text += withCrlf(part.body) + "\r\n";
    }
    text += "--" + boundary + "--\r\n";
    return text;
}

std::string SmtpMessage::description() const
{
    return fmt::format("SmtpMessage from {} to {} subject \"{}\"", fromEmail_, toEmail_, subject_);
}

SmtpMessage::Outcome SmtpMessage::transfer() const
{
    // All checks run before libcurl is touched. An empty blind copy is allowed, but an empty
    // sender or recipient is not.
    if (!isAddress(fromEmail_) || !isAddress(toEmail_) || (!bccEmail_.empty() && !isAddress(bccEmail_)))
        return { NSError(kSmtpErrorDomain, kInvalidMessage, "The sender or a recipient is not a mail address.") };
    const auto parsed = parseRelay(relayHost_);
    if (!parsed)
        return { NSError(kSmtpErrorDomain, kInvalidMessage, "The relay host is not a host name.") };
    const Relay relay = *parsed;
    const bool loopback = isLoopbackHost(relayHost_);
    // Plain SMTP is used only when the relay is loopback and no TLS is wanted; every other case
    // requires TLS.
    const bool secure = wantsSecure_ || !loopback;
    // Port 465 uses the smtps scheme, with TLS from the first byte. On any other port, a secure
    // send starts plain and CURLUSESSL_ALL makes the TLS upgrade mandatory.
    const bool implicitTls = relay.port == kImplicitTlsPort;
    const std::string host = relay.host.find(':') == std::string::npos ? relay.host : "[" + relay.host + "]";
    const std::string url = fmt::format("{}://{}:{}", implicitTls ? "smtps" : "smtp", host, relay.port);

    CURL* easy = curl_easy_init();
    if (!easy)
        return { NSError(kSmtpErrorDomain, CURLE_FAILED_INIT, curl_easy_strerror(CURLE_FAILED_INIT)) };
    // READDATA points at upload, which stays on this stack until perform returns.
    Upload upload { messageText() };
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + toEmail_ + ">").c_str());
    if (!bccEmail_.empty())
        recipients = curl_slist_append(recipients, ("<" + bccEmail_ + ">").c_str());
    const std::string from = "<" + fromEmail_ + ">";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, kSmtpNoProxyHosts);
    curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(secure ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    // The certificate and host-name checks are set for every connection, so TLS fails on a
    // certificate that does not verify.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Only plain connections get the loopback-only socket hook.
    if (!secure)
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openLoopbackSocket);
    if (requiresAuth_) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, login_.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, pass_.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(easy, CURLOPT_READDATA, &upload);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps libcurl from using signals, since this runs on a background thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    CURLcode code = curl_easy_perform(easy);
    // The recipient list and the handle are freed after perform on both outcomes, before the code
    // is examined.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(easy);
    if (code != CURLE_OK)
        return { NSError(kSmtpErrorDomain, code, curl_easy_strerror(code)) };
    return {};
}

void SmtpMessage::send()
{
    // Both closures hold this shared pointer, which keeps the message alive across the background
    // and main queues.
    auto self = sharedAs<SmtpMessage>();
    DispatchQueue::global().async([self] {
        Outcome outcome = self->transfer();
        DispatchQueue::main().async([self, outcome] {
            // If the delegate is gone by then, the outcome is dropped without a call.
            auto delegate = self->delegate_.lock();
            if (!delegate)
                return;
            if (outcome.error)
                delegate->messageFailed(*self, *outcome.error);
            else
                delegate->messageSent(*self);
        });
    });
}

}
