#pragma once

#include "platform/foundation/NSError.h"
#include "platform/uikit/UINavigationController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MFMailComposeViewController;

enum class MFMailComposeResult { Cancelled, Saved, Sent, Failed };

// Hears how the user left the mail composer; the delegate dismisses it.
class MFMailComposeViewControllerDelegate {
public:
    virtual ~MFMailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinishWithResult(MFMailComposeViewController&, MFMailComposeResult,
        const std::optional<NSError>&) { }
};

// A file attached to a mail being composed.
struct MFMailAttachment {
    std::string data;
    std::string mimeType;
    std::string fileName;
    bool operator==(const MFMailAttachment&) const = default;
};

// The platform's mail composer: a navigation screen showing the prepared mail, with "Cancel" on
// the left of its bar and "Send" on the right. Sending goes through the device's mail account:
// a device without one cannot send at all (canSendMail), and an account may fail.
class MFMailComposeViewController : public UINavigationController {
public:
    static std::shared_ptr<MFMailComposeViewController> create();

    // The device's mail account: none by default, as on a device nobody set up.
    static bool canSendMail();
    static void setCanSendMail(bool can);
    // The error the account answers a send with; none: sends succeed.
    static void setSendFailure(std::optional<NSError> error);

    std::weak_ptr<MFMailComposeViewControllerDelegate> mailComposeDelegate() const { return mailComposeDelegate_; }
    void setMailComposeDelegate(std::weak_ptr<MFMailComposeViewControllerDelegate> delegate) { mailComposeDelegate_ = std::move(delegate); }

    const std::vector<std::string>& toRecipients() const { return toRecipients_; }
    void setToRecipients(std::vector<std::string> recipients);
    const std::vector<std::string>& ccRecipients() const { return ccRecipients_; }
    void setCcRecipients(std::vector<std::string> recipients);
    const std::optional<std::string>& subject() const { return subject_; }
    void setSubject(std::optional<std::string> subject);
    const std::optional<std::string>& messageBody() const { return messageBody_; }
    bool isBodyHTML() const { return isBodyHTML_; }
    void setMessageBody(std::optional<std::string> body, bool isHTML);
    const std::vector<MFMailAttachment>& attachments() const { return attachments_; }
    void addAttachmentData(std::string data, std::string mimeType, std::string fileName);

    // The bar buttons' actions.
    void onCancel();
    void onSend();

private:
    void refreshSheet();
    void finish(MFMailComposeResult result, const std::optional<NSError>& error);

    std::weak_ptr<MFMailComposeViewControllerDelegate> mailComposeDelegate_;
    std::vector<std::string> toRecipients_;
    std::vector<std::string> ccRecipients_;
    std::optional<std::string> subject_;
    std::optional<std::string> messageBody_;
    bool isBodyHTML_ = false;
    std::vector<MFMailAttachment> attachments_;
    std::shared_ptr<UIViewController> sheet_;
};
