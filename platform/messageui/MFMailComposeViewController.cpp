/*
 * Acts as the mail composer. The device account lives in one shared instance. The composer wraps a
 * single sheet controller with five tagged labels, and every setter refreshes them. The bar
 * buttons end in finish, which reports Cancelled, Failed with the account's error, or Sent to the
 * delegate.
 */
#include "platform/messageui/MFMailComposeViewController.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace {

// The device's mail account as the composer sees it.
struct MailAccount {
    // False until setCanSendMail changes it, so a fresh process has no account.
    bool canSend = false;
    // When set, every send fails with this error.
    std::optional<NSError> failure;
};

MailAccount& account()
{
    return *kovaline::sharedInstance<MailAccount>();
}

constexpr const char* kNewMessageTitle = "New Message";
constexpr const char* kMailCancelTitle = "Cancel";
constexpr const char* kSendTitle = "Send";
constexpr CGFloat kLineHeight = 30;
constexpr CGFloat kMargin = 10;
// These are the tags and rows of the sheet's labels. refreshSheet finds each label by its tag, so
// no other subview of the sheet view may reuse the tags 1 to 5.
constexpr long kToLine = 1;
constexpr long kCcLine = 2;
constexpr long kSubjectLine = 3;
constexpr long kBodyLine = 4;
constexpr long kAttachmentsLine = 5;

std::string joined(const std::vector<std::string>& texts, const std::string& separator)
{
    // An empty list joins to an empty string, which leaves "To: " with nothing after it.
    return fmt::format("{}", fmt::join(texts, separator));
}

}

std::shared_ptr<MFMailComposeViewController> MFMailComposeViewController::create()
{
    auto composer = UIViewController::create<MFMailComposeViewController>();
    composer->sheet_ = UIViewController::create();
    auto sheetView = UIView::create(UIScreen::mainScreen().bounds());
    sheetView->setBackgroundColor(UIColor::whiteColor());
    for (long line = kToLine; line <= kAttachmentsLine; ++line) {
        // Row n sits at y = 30 * n, so To is at 30 and Attachments at 150, and each label is 300
        // wide.
        auto label = UIView::create<UILabel>(CGRectMake(kMargin, kLineHeight * static_cast<CGFloat>(line), 300, kLineHeight));
        label->setTag(line);
        label->setNumberOfLines(0);
        sheetView->addSubview(label);
    }
    composer->sheet_->setView(sheetView);
    auto& item = composer->sheet_->navigationItem();
    item.setLeftBarButtonItem(UIBarButtonItem::itemWithTitle(kMailCancelTitle, composer,
        [](NSObject& target, UIBarButtonItem&) { static_cast<MFMailComposeViewController&>(target).onCancel(); }));
    item.setRightBarButtonItem(UIBarButtonItem::itemWithTitle(kSendTitle, composer,
        [](NSObject& target, UIBarButtonItem&) { static_cast<MFMailComposeViewController&>(target).onSend(); }));
    composer->setViewControllers({ composer->sheet_ }, false);
    // Runs once here so the labels show their captions before any setter is called.
    composer->refreshSheet();
    return composer;
}

bool MFMailComposeViewController::canSendMail()
{
    return account().canSend;
}

void MFMailComposeViewController::setCanSendMail(bool can)
{
    account().canSend = can;
}

void MFMailComposeViewController::setSendFailure(std::optional<NSError> error)
{
    account().failure = std::move(error);
}

void MFMailComposeViewController::setToRecipients(std::vector<std::string> recipients)
{
    toRecipients_ = std::move(recipients);
    refreshSheet();
}

void MFMailComposeViewController::setCcRecipients(std::vector<std::string> recipients)
{
    ccRecipients_ = std::move(recipients);
    refreshSheet();
}

void MFMailComposeViewController::setSubject(std::optional<std::string> subject)
{
    subject_ = std::move(subject);
    refreshSheet();
}

void MFMailComposeViewController::setMessageBody(std::optional<std::string> body, bool isHTML)
{
    messageBody_ = std::move(body);
    isBodyHTML_ = isHTML;
    refreshSheet();
}

void MFMailComposeViewController::addAttachmentData(std::string data, std::string mimeType, std::string fileName)
{
    attachments_.push_back({ std::move(data), std::move(mimeType), std::move(fileName) });
    refreshSheet();
}

void MFMailComposeViewController::refreshSheet()
{
    // An empty subject falls back to the default title, just as an unset one does.
    sheet_->setTitle(subject_ && !subject_->empty() ? *subject_ : kNewMessageTitle);
    auto view = sheet_->view();
    auto setLine = [&view](long line, const std::string& text) {
        std::static_pointer_cast<UILabel>(view->viewWithTag(line))->setText(text);
    };
    std::vector<std::string> names;
    for (const auto& attachment : attachments_)
        names.push_back(attachment.fileName);
    setLine(kToLine, "To: " + joined(toRecipients_, ", "));
    setLine(kCcLine, "Cc: " + joined(ccRecipients_, ", "));
    setLine(kSubjectLine, "Subject: " + subject_.value_or(""));
    // The body is shown as plain text whether or not it was marked as HTML.
    setLine(kBodyLine, messageBody_.value_or(""));
    // Only file names are shown, and the line stays blank when there are no attachments.
    setLine(kAttachmentsLine, names.empty() ? "" : "Attachments: " + joined(names, ", "));
}

void MFMailComposeViewController::onCancel()
{
    finish(MFMailComposeResult::Cancelled, std::nullopt);
}

void MFMailComposeViewController::onSend()
{
    if (account().failure)
        finish(MFMailComposeResult::Failed, account().failure);
    else
        finish(MFMailComposeResult::Sent, std::nullopt);
}

void MFMailComposeViewController::finish(MFMailComposeResult result, const std::optional<NSError>& error)
{
    // Holds a strong reference so the composer outlives the delegate call even if the delegate
    // dismisses and releases it. With no live delegate, nothing is reported.
    auto self = shared_from_this();
    if (auto delegate = mailComposeDelegate_.lock())
        delegate->mailComposeControllerDidFinishWithResult(*this, result, error);
}
