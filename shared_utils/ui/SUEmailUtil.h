#pragma once

#include "platform/messageui/MFMailComposeViewController.h"
#include "platform/net/SmtpMessage.h"
#include "platform/uikit/UIViewController.h"
#include "shared_utils/ui/SUEmailDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Sends a mail with optional attachments (the log archive, for one) in one of three ways: the
// platform's mail composer over a screen; a "mailto:" address when the device cannot send mail;
// or silently over SMTP without any interface. Each send is a new instance, kept alive until
// its outcome reaches the delegate.
//
//   SUEmailUtil::sendEmailSilent(reporter, "app@example.com", "smtp.example.com", password, true,
//       true, "support@example.com", "", "日志", "见附件", *SULog::archiveLogsToZip());
class SUEmailUtil : public NSObject, public MFMailComposeViewControllerDelegate, public kovaline::SmtpMessageDelegate {
public:
    // A file as a mail carries it.
    struct MailFile {
        std::string mimeType;
        std::string fileName;
        std::string bytes;
    };

    // The composer showing the mail, or nullptr when a "mailto:" address was opened instead.
    static std::shared_ptr<MFMailComposeViewController> sendEmail(const std::shared_ptr<SUEmailDelegate>& delegate,
        const std::shared_ptr<UIViewController>& parentViewController, const std::optional<std::string>& to,
        const std::optional<std::string>& subject, const std::optional<std::string>& content);
    static std::shared_ptr<MFMailComposeViewController> sendEmail(const std::shared_ptr<SUEmailDelegate>& delegate,
        const std::shared_ptr<UIViewController>& parentViewController, const std::vector<std::string>& to,
        const std::vector<std::string>& ccTo, const std::optional<std::string>& subject, const std::optional<std::string>& content,
        const std::vector<std::string>& attatchments);
    // The copy address goes out as a blind copy; the password only with authentication, as the
    // sender's login. Without an attachment path only the content goes.
    static void sendEmailSilent(const std::shared_ptr<SUEmailDelegate>& delegate, const std::string& from,
        const std::string& relayHost, const std::string& password, bool requiresAuth, bool wantsSecure, const std::string& to,
        const std::string& cc, const std::string& subject, const std::string& content, const std::optional<std::string>& attatchment);
    // The send in progress, if any.
    static std::shared_ptr<SUEmailUtil> current();

    bool checkIsCanSendMail() const;
    std::shared_ptr<MFMailComposeViewController> sendEmailWithComposer(const std::shared_ptr<SUEmailDelegate>& delegate,
        const std::shared_ptr<UIViewController>& parentViewController, const std::vector<std::string>& to,
        const std::vector<std::string>& ccTo, const std::optional<std::string>& subject, const std::optional<std::string>& content,
        const std::vector<std::string>& attatchments);
    void sendEmailSilentNow(const std::shared_ptr<SUEmailDelegate>& delegate, const std::string& from, const std::string& relayHost,
        const std::string& password, bool requiresAuth, bool wantsSecure, const std::string& to, const std::string& cc,
        const std::string& subject, const std::string& content, const std::optional<std::string>& attatchment);
    // The file's type, name and bytes; nothing for no path or a file that cannot be read.
    static std::optional<MailFile> parserFileToMailData(const std::optional<std::string>& path);
    // The "mailto:" address of a mail, each value escaped on its own.
    static std::string mailtoAddress(const std::vector<std::string>& to, const std::vector<std::string>& ccTo,
        const std::optional<std::string>& subject, const std::optional<std::string>& content);

    void mailComposeControllerDidFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result,
        const std::optional<NSError>& error) override;
    void messageSent(kovaline::SmtpMessage& message) override;
    void messageFailed(kovaline::SmtpMessage& message, const NSError& error) override;

    std::shared_ptr<SUEmailDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SUEmailDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<UIViewController>& vc() const { return vc_; }
    void setVc(std::shared_ptr<UIViewController> vc) { vc_ = std::move(vc); }

private:
    static std::shared_ptr<SUEmailUtil> startNew();
    // A new bar of the class the delegate names, when there is such a navigation-bar class.
    void applyNavigationBarClass(MFMailComposeViewController& composer) const;
    void report(bool success, const std::optional<std::string>& result) const;
    void release();

    std::shared_ptr<MFMailComposeViewController> mail_;
    std::shared_ptr<kovaline::SmtpMessage> smtpMsg_;
    std::weak_ptr<SUEmailDelegate> delegate_;
    std::shared_ptr<UIViewController> vc_;
};
