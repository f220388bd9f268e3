/*
 * Implements the three ways to send mail. Each public entry creates a fresh instance and stores it
 * in a shared slot, which keeps it alive while the send runs; a later send replaces the slot.
 * Composer sends show the platform composer over the given controller or, when the device cannot
 * send mail, open a mailto address. Silent sends build a plain-text part plus an optional base64
 * attachment and give them to an SMTP message. Both paths finish by reporting to the weak delegate
 * and then clearing the slot through release.
 */
#include "shared_utils/ui/SUEmailUtil.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/NSClassRegistry.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/net/MimeType.h"
#include "platform/uikit/UIApplication.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Larger files are not read into a mail.
constexpr std::uintmax_t kMaximumAttachmentBytes = 20 * 1024 * 1024;
// MIME limits base64-encoded lines to 76 characters.
constexpr std::size_t kBase64LineLength = 76;
constexpr const char* kUnreadableAttachment = "The attachment could not be read.";

// The send in progress.
struct CurrentSend {
    std::shared_ptr<SUEmailUtil> instance;
};

// The slot lives in a shared instance, so every send sees the same one, and assigning a new send
// drops the previous instance's reference.
std::shared_ptr<SUEmailUtil>& currentSend()
{
    return kovaline::sharedInstance<CurrentSend>()->instance;
}

// A mailto value: letters, digits and "-._~" stay, and "@" in addresses; every other byte is %XX.
std::string escaped(const std::string& text, bool isAddress)
{
    // As a subject, "a b@c" becomes "a%20b%40c"; as an address, the @ stays, giving "a%20b@c".
    std::string out;
    for (unsigned char c : text) {
        // Bytes above 127, such as those of UTF-8 text, are not alphanumeric in the default C
        // locale, so each is escaped on its own.
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || (isAddress && c == '@'))
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

std::string escapedAddresses(const std::vector<std::string>& addresses)
{
    std::string out;
    for (const auto& address : addresses)
        out += (out.empty() ? "" : ",") + escaped(address, true);
    return out;
}

// A file name as a header quotes it: no line breaks or quotes that could end the header.
std::string quotedSafe(std::string name)
{
    std::erase_if(name, [](char c) { return c == '\r' || c == '\n' || c == '"'; });
    return name;
}

std::vector<kovaline::SmtpPart> silentParts(const std::string& content, const std::optional<SUEmailUtil::MailFile>& file)
{
    // The body always goes first, as an 8-bit plain-text part; without a file, it is the only
    // part.
    std::vector<kovaline::SmtpPart> parts { { "text/plain", std::nullopt, content, "8bit" } };
    if (!file)
        return parts;
    const std::string name = quotedSafe(file->fileName);
    // The file name appears in both the content type and the disposition, with header lines folded
    // by CRLF plus tab; the bytes go as base64 in 76-character lines.
    parts.push_back({ fmt::format("text/directory;\r\n\tx-unix-mode=0644;\r\n\tname=\"{}\"", name),
        fmt::format("attachment;\r\n\tfilename=\"{}\"", name), kovaline::base64Encoded(file->bytes, kBase64LineLength), "base64" });
    return parts;
}

}

std::shared_ptr<SUEmailUtil> SUEmailUtil::current()
{
    return currentSend();
}

std::shared_ptr<SUEmailUtil> SUEmailUtil::startNew()
{
    // Storing the instance in the slot keeps it alive; any earlier send still in the slot loses
    // this reference.
    currentSend() = std::make_shared<SUEmailUtil>();
    return currentSend();
}

std::shared_ptr<MFMailComposeViewController> SUEmailUtil::sendEmail(const std::shared_ptr<SUEmailDelegate>& delegate,
    const std::shared_ptr<UIViewController>& parentViewController, const std::optional<std::string>& to,
    const std::optional<std::string>& subject, const std::optional<std::string>& content)
{
    std::vector<std::string> recipients;
    // An absent recipient gives an empty list rather than an empty address.
    if (to)
        recipients.push_back(*to);
    return startNew()->sendEmailWithComposer(delegate, parentViewController, recipients, {}, subject, content, {});
}

std::shared_ptr<MFMailComposeViewController> SUEmailUtil::sendEmail(const std::shared_ptr<SUEmailDelegate>& delegate,
    const std::shared_ptr<UIViewController>& parentViewController, const std::vector<std::string>& to,
    const std::vector<std::string>& ccTo, const std::optional<std::string>& subject, const std::optional<std::string>& content,
    const std::vector<std::string>& attatchments)
{
    return startNew()->sendEmailWithComposer(delegate, parentViewController, to, ccTo, subject, content, attatchments);
}

void SUEmailUtil::sendEmailSilent(const std::shared_ptr<SUEmailDelegate>& delegate, const std::string& from,
    const std::string& relayHost, const std::string& password, bool requiresAuth, bool wantsSecure, const std::string& to,
    const std::string& cc, const std::string& subject, const std::string& content, const std::optional<std::string>& attatchment)
{
    startNew()->sendEmailSilentNow(delegate, from, relayHost, password, requiresAuth, wantsSecure, to, cc, subject, content, attatchment);
}

bool SUEmailUtil::checkIsCanSendMail() const
{
    return MFMailComposeViewController::canSendMail();
}

std::shared_ptr<MFMailComposeViewController> SUEmailUtil::sendEmailWithComposer(const std::shared_ptr<SUEmailDelegate>& delegate,
    const std::shared_ptr<UIViewController>& parentViewController, const std::vector<std::string>& to,
    const std::vector<std::string>& ccTo, const std::optional<std::string>& subject, const std::optional<std::string>& content,
    const std::vector<std::string>& attatchments)
{
    // On the mailto path below, nothing is reported and release is never called, so the instance
    // stays in the slot until the next send replaces it.
    vc_ = parentViewController;
    delegate_ = delegate;
    if (!checkIsCanSendMail()) {
        UIApplication::sharedApplication()->openURL(mailtoAddress(to, ccTo, subject, content));
        return nullptr;
    }
    mail_ = MFMailComposeViewController::create();
    // The composer reports its outcome to this instance through
    // mailComposeControllerDidFinishWithResult.
    mail_->setMailComposeDelegate(sharedAs<SUEmailUtil>());
    applyNavigationBarClass(*mail_);
    mail_->setToRecipients(to);
    mail_->setCcRecipients(ccTo);
    mail_->setSubject(subject);
    mail_->setMessageBody(content, true);
    // Attachments that cannot be read or are over 20 MiB are skipped without notice; the rest keep
    // their order.
    for (const auto& path : attatchments) {
        if (auto file = parserFileToMailData(path))
            mail_->addAttachmentData(file->bytes, file->mimeType, file->fileName);
    }
    // Without a parent controller, the composer is built but not shown, and the caller gets it
    // back to present.
    if (vc_)
        vc_->presentViewController(mail_, true);
    return mail_;
}

void SUEmailUtil::applyNavigationBarClass(MFMailComposeViewController& composer) const
{
    auto delegate = delegate_.lock();
    // With no delegate, or no class name from it, the composer keeps its default bar.
    auto className = delegate ? delegate->emailNavigationBarClassName() : std::nullopt;
    if (!className)
        return;
    // Only an instance that is a UINavigationBar is used; any other result leaves the default bar.
    if (auto bar = std::dynamic_pointer_cast<UINavigationBar>(kovaline::NSClassRegistry::newInstance(*className)))
        composer.setNavigationBar(bar);
}

std::string SUEmailUtil::mailtoAddress(const std::vector<std::string>& to, const std::vector<std::string>& ccTo,
    const std::optional<std::string>& subject, const std::optional<std::string>& content)
{
    std::string address = "mailto:" + escapedAddresses(to) + "?";
    if (!ccTo.empty())
        address += "cc=" + escapedAddresses(ccTo) + "&";
    if (subject)
        address += "subject=" + escaped(*subject, false) + "&";
    if (content)
        address += "body=" + escaped(*content, false);
    return address;
}

std::optional<SUEmailUtil::MailFile> SUEmailUtil::parserFileToMailData(const std::optional<std::string>& path)
{
    if (!path)
        return std::nullopt;
    std::error_code error;
    // The size is checked before opening, so files over 20 MiB are refused unread; a missing file
    // fails here through the error code.
    auto size = std::filesystem::file_size(*path, error);
    if (error || size > kMaximumAttachmentBytes)
        return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file.good() && !file.eof())
        return std::nullopt;
    // The MIME type comes from the path, and the name is its last component, so "/logs/app.zip"
    // gives "app.zip".
    return MailFile { kovaline::mimeTypeForPath(*path), std::filesystem::path(*path).filename().string(), bytes.str() };
}

void SUEmailUtil::mailComposeControllerDidFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result,
    const std::optional<NSError>& error)
{
    // This local reference keeps the instance alive to the end, because release can drop the
    // slot's reference, which may be the last one.
    auto self = shared_from_this();
    // Detaches this instance from the composer before dismissal.
    controller.setMailComposeDelegate({});
    if (vc_)
        vc_->dismissViewControllerAnimated(true);
    const auto text = error ? std::optional(error->localizedDescription()) : std::nullopt;
    // Only Sent and Failed reach the delegate; any other result ends the send without a report.
    if (result == MFMailComposeResult::Sent)
        report(true, text);
    else if (result == MFMailComposeResult::Failed)
        report(false, text);
    release();
}

void SUEmailUtil::sendEmailSilentNow(const std::shared_ptr<SUEmailDelegate>& delegate, const std::string& from,
    const std::string& relayHost, const std::string& password, bool requiresAuth, bool wantsSecure, const std::string& to,
    const std::string& cc, const std::string& subject, const std::string& content, const std::optional<std::string>& attatchment)
{
    delegate_ = delegate;
    auto self = sharedAs<SUEmailUtil>();
    // A fresh SMTP message is made for each send, with this instance as its delegate, so
    // messageSent or messageFailed ends the send.
    smtpMsg_ = std::make_shared<kovaline::SmtpMessage>();
    smtpMsg_->setDelegate(std::static_pointer_cast<kovaline::SmtpMessageDelegate>(self));
    smtpMsg_->setFromEmail(from);
    smtpMsg_->setToEmail(to);
    smtpMsg_->setBccEmail(cc);
    smtpMsg_->setRelayHost(relayHost);
    smtpMsg_->setRequiresAuth(requiresAuth);
    if (requiresAuth) {
        smtpMsg_->setLogin(from);
        smtpMsg_->setPass(password);
    }
    smtpMsg_->setWantsSecure(wantsSecure);
    smtpMsg_->setSubject(subject);
    // An empty path counts as no attachment, not as an unreadable one.
    const bool withAttachment = attatchment && !attatchment->empty();
    auto file = withAttachment ? parserFileToMailData(attatchment) : std::nullopt;
    if (withAttachment && !file) {
        // An unreadable attachment fails the send before anything goes out, through the same path
        // as an SMTP failure, which also clears the slot.
        messageFailed(*smtpMsg_, NSError("SUEmailUtil", -1, kUnreadableAttachment));
        return;
    }
    smtpMsg_->setParts(silentParts(content, file));
    smtpMsg_->send();
}

void SUEmailUtil::messageSent(kovaline::SmtpMessage& message)
{
    // Holds a reference for the same reason as the composer callback, since release below may drop
    // the last one.
    auto self = shared_from_this();
    report(true, message.description());
    smtpMsg_.reset();
    release();
}

void SUEmailUtil::messageFailed(kovaline::SmtpMessage&, const NSError& error)
{
    auto self = shared_from_this();
    report(false, error.localizedDescription());
    smtpMsg_.reset();
    release();
}

void SUEmailUtil::report(bool success, const std::optional<std::string>& result) const
{
    if (auto delegate = delegate_.lock())
        delegate->didSendEmailFinish(success, result);
}

void SUEmailUtil::release()
{
    // Clears the slot only if it still holds this instance, so a send finishing after a newer one
    // started leaves the newer one alive.
    if (currentSend().get() == this)
        currentSend().reset();
}
