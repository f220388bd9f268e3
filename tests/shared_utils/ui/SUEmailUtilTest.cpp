#include "platform/foundation/Base64.h"
#include "platform/foundation/NSClassRegistry.h"
#include "platform/uikit/UIApplication.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/ui/SUEmailUtil.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/WindowTest.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <minizip/unzip.h>
#include <net/if.h>
#include <netinet/in.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kovaline {
namespace {

namespace fs = std::filesystem;

class MailReporter : public SUEmailDelegate {
public:
    // Logs each outcome, so a test can check that exactly one arrived and read its message.
    void didSendEmailFinish(bool success, const std::optional<std::string>& result) override
    {
        outcomes.push_back({ success, result });
    }
    // Returns whatever class name the test set, including no name at all.
    std::optional<std::string> emailNavigationBarClassName() override { return navigationBarClassName; }

    std::vector<std::pair<bool, std::optional<std::string>>> outcomes;
    std::optional<std::string> navigationBarClassName;
};

// The look an application gives the composer's bar.
class MailNavigationBar : public UINavigationBar { };

std::string readFile(const fs::path& path)
{
    // Read in binary, so log bytes compare unchanged with what comes out of the archive.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before anything reads or sends it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry of a zip archive: name and contents.
std::map<std::string, std::string> unzipped(const fs::path& archive)
{
    std::map<std::string, std::string> entries;
    // An archive that cannot be opened gives an empty map, which then fails the comparison.
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // Sized from the entry's uncompressed size, so one read fills it.
        std::string contents(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, contents.data(), static_cast<unsigned>(contents.size()));
        unzCloseCurrentFile(zip);
        // Keyed by entry name so the result compares directly with the map of log files.
        entries[name] = contents;
    }
    unzClose(zip);
    return entries;
}

// The headers and body of the MIME part whose headers hold the text.
std::optional<std::pair<std::string, std::string>> partWith(const std::string& data, const std::string& headerText)
{
    // Finds the header text, then steps back to the boundary line before it. The headers run to
    // the blank line, and the body runs to the next boundary. In "…\r\n--B\r\nContent-Type:
    // text/plain\r\n\r\nhi\r\n--B--", the headers are "--B\r\nContent-Type: text/plain" and the
    // body is "hi".
    auto at = data.find(headerText);
    if (at == std::string::npos)
        return std::nullopt;
    auto start = data.rfind("\r\n--", at);
    auto bodyStart = data.find("\r\n\r\n", at);
    auto end = data.find("\r\n--", bodyStart);
    if (start == std::string::npos || bodyStart == std::string::npos || end == std::string::npos)
        return std::nullopt;
    // Adding 2 skips the CRLF before the boundary, and adding 4 skips the blank line, so the
    // headers begin with the boundary marker.
    return std::pair { data.substr(start + 2, bodyStart - start - 2), data.substr(bodyStart + 4, end - bodyStart - 4) };
}

// An IPv4 address of this machine that is not loopback, if it has one.
std::optional<std::string> nonLoopbackAddress()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return std::nullopt;
    std::optional<std::string> found;
    for (auto* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        // Skips entries with no address, non-IPv4 families and interfaces that are down.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        const auto& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        // Converted to host order, the top byte is the first octet, so any 127.x.x.x address is
        // skipped.
        if ((ntohl(address.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &address, text, sizeof text))
            found = text;
    }
    // Freed after the loop, whether or not an address was found.
    freeifaddrs(interfaces);
    return found;
}

class SUEmailUtilTest : public WindowTest {
protected:
    // Runs the loop until an outcome arrives; the text names what was awaited if it times out.
    bool waitForOutcome() { return runUntil([&] { return !reporter->outcomes.empty(); }, "the mail's outcome"); }
    void sendSilently(bool requiresAuth, bool wantsSecure, const std::optional<std::string>& attachment)
    {
        SUEmailUtil::sendEmailSilent(reporter, "app@kovaline.test", server.relayHost(), "s3cret", requiresAuth, wantsSecure,
            "support@kovaline.test", "audit@kovaline.test", "日志 12-12", "见附件", attachment);
    }

    std::shared_ptr<MailReporter> reporter = std::make_shared<MailReporter>();
    SmtpStandIn server;
};

TEST_F(SUEmailUtilTest, ASilentSendDeliversTheLogArchiveAsAnAttachment)
{
    SULog::setLogEnable(true);
    SULog::logLevel(2, "SUEmailUtilTest (send)", "第一行");
    runFor(1);
    fs::path logs = fs::path(home()) / "Library/Caches/logs";
    // Logging is written out asynchronously, so the test waits for files before archiving.
    ASSERT_TRUE(runUntil([&] { return fs::exists(logs) && !fs::is_empty(logs); }, "the log files"));
    auto archive = SULog::archiveLogsToZip();
    ASSERT_TRUE(archive);
    std::map<std::string, std::string> logFiles;
    // Every file except zip archives is what the sent archive must contain.
    for (const auto& entry : fs::directory_iterator(logs)) {
        if (entry.path().extension() != ".zip")
            logFiles[entry.path().filename().string()] = readFile(entry.path());
    }

    sendSilently(true, false, archive);
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(reporter->outcomes.size(), 1u);
    EXPECT_TRUE(reporter->outcomes[0].first);
    EXPECT_EQ(reporter->outcomes[0].second, "SmtpMessage from app@kovaline.test to support@kovaline.test subject \"日志 12-12\"");
    // Once the outcome is reported, no send remains current.
    EXPECT_EQ(SUEmailUtil::current(), nullptr) << "the send has ended";

    auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    EXPECT_EQ(mail.login, "app@kovaline.test");
    EXPECT_EQ(mail.password, "s3cret");
    EXPECT_EQ(mail.from, "app@kovaline.test");
    // The blind copy is in the SMTP envelope but appears nowhere in the message data.
    EXPECT_EQ(mail.recipients, (std::vector<std::string> { "support@kovaline.test", "audit@kovaline.test" }));
    EXPECT_NE(mail.data.find("To: support@kovaline.test\r\n"), std::string::npos);
    EXPECT_EQ(mail.data.find("audit@"), std::string::npos) << "the copy is blind";

    auto body = partWith(mail.data, "Content-Type: text/plain");
    ASSERT_TRUE(body);
    EXPECT_NE(body->first.find("Content-Transfer-Encoding: 8bit"), std::string::npos);
    EXPECT_EQ(body->second, "见附件");
    auto attachment = partWith(mail.data, "Content-Disposition: attachment;");
    ASSERT_TRUE(attachment);
    // Header parameters are folded onto continuation lines that start with CRLF and a tab.
    EXPECT_NE(attachment->first.find("Content-Type: text/directory;\r\n\tx-unix-mode=0644;\r\n\tname=\"log.zip\""), std::string::npos);
    EXPECT_NE(attachment->first.find("Content-Disposition: attachment;\r\n\tfilename=\"log.zip\""), std::string::npos);
    EXPECT_NE(attachment->first.find("Content-Transfer-Encoding: base64"), std::string::npos);
    // Decoding the base64 body and unzipping it must give back exactly the log files.
    auto zip = base64Decoded(attachment->second);
    ASSERT_TRUE(zip);
    fs::path received = fs::path(home()) / "received.zip";
    writeFile(received, *zip);
    EXPECT_EQ(unzipped(received), logFiles);
}

TEST_F(SUEmailUtilTest, WithoutAuthenticationNoCredentialsGoOut)
{
    sendSilently(false, false, std::nullopt);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_TRUE(reporter->outcomes[0].first);
    auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    // Without authentication, no login reaches the server and no AUTH command is sent.
    EXPECT_EQ(mails[0].login, std::nullopt);
    for (const auto& command : server.commands())
        EXPECT_FALSE(command.starts_with("AUTH")) << command;
    EXPECT_EQ(partWith(mails[0].data, "Content-Disposition"), std::nullopt) << "no attachment part";
}

TEST_F(SUEmailUtilTest, ASecureSendRefusesAServerWithoutTls)
{
    sendSilently(true, true, std::nullopt);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_FALSE(reporter->outcomes[0].first);
    EXPECT_TRUE(reporter->outcomes[0].second && !reporter->outcomes[0].second->empty());
    EXPECT_TRUE(server.mails().empty());
    for (const auto& command : server.commands())
        EXPECT_FALSE(command.starts_with("AUTH")) << "the password never went in clear";
}

TEST_F(SUEmailUtilTest, APasswordNeverGoesInClearToAHostThatIsNotLoopback)
{
    const auto address = nonLoopbackAddress();
    if (!address)
        GTEST_SKIP() << "this machine has no IPv4 address besides loopback";
    SmtpStandIn outside(*address);
    const std::string relay = outside.relayHost();
    const std::string relays[] = {
        "127.0.0.1@" + relay,
        "localhost@" + relay,
        "127.0.0.1:1@" + relay,
        relay,
        "127.0.0.1/" + relay,
        "127.0.0.1 " + relay,
    };
    for (const auto& relayHost : relays) {
        SCOPED_TRACE(relayHost);
        reporter->outcomes.clear();
        SUEmailUtil::sendEmailSilent(reporter, "app@kovaline.test", relayHost, "s3cret", true, false, "support@kovaline.test", "",
            "s", "c", std::nullopt);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_FALSE(reporter->outcomes[0].first);
    }
    EXPECT_TRUE(outside.mails().empty());
    // Neither a login nor a mail transaction may reach the outside server.
    for (const auto& command : outside.commands())
        EXPECT_FALSE(command.starts_with("AUTH") || command.starts_with("MAIL")) << command;
}

TEST_F(SUEmailUtilTest, AnUnreadableAttachmentFailsWithoutSending)
{
    sendSilently(true, false, home() + "/missing.zip");
    ASSERT_TRUE(waitForOutcome());
    EXPECT_FALSE(reporter->outcomes[0].first);
    EXPECT_EQ(reporter->outcomes[0].second, "The attachment could not be read.");
    // The attachment is read before any connection is made, so the server sees no command at all.
    EXPECT_TRUE(server.commands().empty());
}

TEST_F(SUEmailUtilTest, AnAttachmentNameCannotBreakItsHeaders)
{
    // The file name holds a quote, a CR and an LF, which must not end up as a separate header
    // line.
    fs::path odd = fs::path(home()) / "log\"\r\nX-Injected: 1.zip";
    writeFile(odd, "PK");
    sendSilently(false, false, odd.string());
    ASSERT_TRUE(waitForOutcome());
    auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].data.find("\r\nX-Injected"), std::string::npos);
    // The quote and line breaks are dropped, leaving the rest of the name inside one filename
    // parameter.
    EXPECT_NE(mails[0].data.find("filename=\"logX-Injected: 1.zip\""), std::string::npos) << mails[0].data;
}

TEST_F(SUEmailUtilTest, WithoutAMailAccountAMailtoAddressOpens)
{
    struct Case {
        const char* name;
        std::vector<std::string> to;
        std::vector<std::string> cc;
        std::optional<std::string> subject;
        std::optional<std::string> body;
        const char* address;
    };
    // Addresses are joined with commas, and each value is percent-escaped on its own. "&" becomes
    // %26, a space %20, "=" %3D and "?" %3F, and the Chinese characters are written as their UTF-8
    // bytes. After the subject comes an "&" even when nothing follows, while a body with nothing
    // before it gives "mailto:?body=hi".
    const Case cases[] = {
        { "recipients and a subject", { "a@x.cn", "b@x.cn" }, {}, "s", std::nullopt, "mailto:a@x.cn,b@x.cn?subject=s&" },
        { "every value escaped on its own", { "a@x.cn" }, { "c@x.cn", "d&e@x.cn" }, "问 & 答", "a=b?",
            "mailto:a@x.cn?cc=c@x.cn,d%26e@x.cn&subject=%E9%97%AE%20%26%20%E7%AD%94&body=a%3Db%3F" },
        { "nothing but the body", {}, {}, std::nullopt, "hi", "mailto:?body=hi" },
    };
    auto screenController = window->rootViewController();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto composer = SUEmailUtil::sendEmail(reporter, screenController, c.to, c.cc, c.subject, c.body, {});
        // Mail cannot be sent here, so no composer is returned and the newest opened URL is the
        // mailto address.
        EXPECT_EQ(composer, nullptr);
        EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().back(), c.address);
    }
    // Opening a mailto address reports no outcome to the delegate.
    EXPECT_TRUE(reporter->outcomes.empty());
}

TEST_F(SUEmailUtilTest, TheComposerTakesTheMailOverTheScreen)
{
    // Lets the composer path run instead of the mailto fallback.
    MFMailComposeViewController::setCanSendMail(true);
    fs::path log = fs::path(home()) / "today.txt";
    writeFile(log, "一行日志\n");
    auto screenController = window->rootViewController();
    auto composer = SUEmailUtil::sendEmail(reporter, screenController, { "support@kovaline.test" }, { "audit@kovaline.test" },
        "日志", "<p>见附件</p>", { log.string(), home() + "/missing.txt" });
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(screenController->presentedViewController(), composer);
    EXPECT_EQ(composer->toRecipients(), std::vector<std::string> { "support@kovaline.test" });
    EXPECT_EQ(composer->ccRecipients(), std::vector<std::string> { "audit@kovaline.test" });
    EXPECT_EQ(composer->subject(), "日志");
    EXPECT_EQ(composer->messageBody(), "<p>见附件</p>");
    EXPECT_TRUE(composer->isBodyHTML());
    // The readable file is attached as text/plain under its file name; the missing one is skipped
    // without failing the call.
    EXPECT_EQ(composer->attachments(), (std::vector<MFMailAttachment> { { "一行日志\n", "text/plain", "today.txt" } }))
        << "an unreadable file is left out";

    // The single-address form gives one recipient and no copy.
    auto single = SUEmailUtil::sendEmail(reporter, UIViewController::create(), "support@kovaline.test", "日志", std::nullopt);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->toRecipients(), std::vector<std::string> { "support@kovaline.test" });
    EXPECT_TRUE(single->ccRecipients().empty());
}

TEST_F(SUEmailUtilTest, TheComposerTakesTheNavigationBarClassTheDelegateNames)
{
    MFMailComposeViewController::setCanSendMail(true);
    NSClassRegistry::registerClass("MailNavigationBar", [] { return UIView::create<MailNavigationBar>(); });
    NSClassRegistry::registerClass("NSObject", [] { return std::make_shared<NSObject>(); });
    struct Case {
        std::optional<std::string> className;
        const char* barClass;
    };
    // Only a registered class that is a navigation bar is used. An unknown name, a registered
    // class that is not a bar, and no answer all give the default UINavigationBar.
    const Case cases[] = {
        { "MailNavigationBar", "MailNavigationBar" },
        { std::nullopt, "UINavigationBar" },
        { "NoSuchBar", "UINavigationBar" },
        { "NSObject", "UINavigationBar" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className.value_or("no answer"));
        reporter->navigationBarClassName = c.className;
        auto composer = SUEmailUtil::sendEmail(reporter, UIViewController::create(), "support@kovaline.test", "日志", std::nullopt);
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(composer->navigationBar()->className(), c.barClass);
    }
}

TEST_F(SUEmailUtilTest, ADelegateThatWentAwayHearsNothing)
{
    // The delegate is a temporary, so nothing owns it once the call returns. The send must still
    // finish at the server and clear the current send.
    SUEmailUtil::sendEmailSilent(std::make_shared<MailReporter>(), "app@kovaline.test", server.relayHost(), "", false, false,
        "support@kovaline.test", "", "s", "c", std::nullopt);
    ASSERT_TRUE(runUntil([&] { return !server.mails().empty() && SUEmailUtil::current() == nullptr; }, "the mail at the server"));
}

}
}
