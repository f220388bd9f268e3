#include "platform/foundation/PrintableText.h"
#include "platform/foundation/Utf16.h"
#include "service/lib/ServiceDigest.h"
#include "service/lib/StandInService.h"
#include "tests/support/ChildProcessArguments.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kovaline {
namespace {

std::string withCrlf(const std::string& text)
{
    std::string converted;
    for (char character : text)
        converted += character == '\n' ? std::string("\r\n") : std::string(1, character);
    return converted;
}

// Where each text shows in the output, one after the other; npos from the first one missing on.
std::vector<size_t> positionsInOrder(const std::string& output, const std::vector<std::string>& texts)
{
    std::vector<size_t> positions;
    size_t from = 0;
    for (const auto& text : texts) {
        from = from == std::string::npos ? from : output.find(text, from);
        positions.push_back(from);
    }
    return positions;
}

// What the command printed: from its echo to the next command's; empty when it is not found.
std::string printedAfter(const std::string& output, const std::string& command, size_t from = 0)
{
    auto echo = "> " + command + "\n";
    auto start = output.find(echo, from);
    if (start == std::string::npos)
        return {};
    start += echo.size();
    auto end = output.find("\n> ", start);
    return output.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

// The kovaline executable run on a script against the stand-in service in this process.
class ConsoleScriptTest : public PlatformTest {
protected:
    // The clock the executable runs on: the virtual one, which each wait moves forward once the
    // replies in flight have landed, or the real one a person at the keyboard has.
    enum class Clock { Virtual, Real };

    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(service_.start());
    }

    void TearDown() override
    {
        service_.stop();
        PlatformTest::TearDown();
    }

    // The executable's standard output and its exit status, with the application's data in the
    // named folder of the home folder. A run that outlasts its real bound is ended.
    std::pair<std::string, int> runScript(const std::string& script, const std::string& dataFolder = "app", Clock clock = Clock::Virtual)
    {
        auto scriptPath = std::filesystem::path(home()) / "script.txt";
        std::ofstream(scriptPath) << script;
        auto executable = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kovaline";
        auto command = "KOVALINE_SERVICE_URL='" + service_.baseUrl() + "' timeout -k 5 " + std::to_string(kRunBoundSeconds) + " '" +
            executable.string() + "' --home '" + home() + "/" + dataFolder + "' --keychain-key '" + keychainKey() + "' --script '" +
            scriptPath.string() + "'" + clockOption(clock) + " 2>/dev/null";
        std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
        std::string output;
        std::array<char, 4096> buffer {};
        for (size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
            output.append(buffer.data(), read);
        int status = pclose(pipe.release());
        return { output, WIFEXITED(status) ? WEXITSTATUS(status) : -1 };
    }

    // The executable fed its commands one line at a time on its standard input, as a person types
    // them; "{sms PHONE}" in a line stands for the code the service sent to the phone, which the
    // line waits for, as the person reads it from the service's output. Standard output and the
    // exit status.
    std::pair<std::string, int> typeScript(const std::string& script, Clock clock = Clock::Virtual)
    {
        service_.withState([this](ServiceState& state) {
            state.setSmsSink([this](const std::string& phone, const std::string& text) {
                static const std::regex code("[0-9]+$");
                std::smatch found;
                std::regex_search(text, found, code);
                std::lock_guard lock(smsMutex_);
                smsCodes_[phone] = found.str();
                smsArrived_.notify_all();
            });
        });
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return { "no pipe", -1 };
        // Everything the child needs is made before the fork: after it, only calls that are safe
        // in a copy of a process with threads.
        auto executable = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kovaline").string();
        std::vector<std::string> arguments { "kovaline", "--home", home() + "/app", "--keychain-key", keychainKey() };
        if (clock == Clock::Virtual)
            arguments.emplace_back(kVirtualClockOption);
        const ChildProcessArguments childArguments(std::move(arguments), { "KOVALINE_SERVICE_URL=" + service_.baseUrl() });
        int null = open("/dev/null", O_WRONLY);
        pid_t child = fork();
        if (child == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(input[1]);
            close(output[0]);
            execve(executable.c_str(), childArguments.argv(), childArguments.envp());
            _exit(127);
        }
        close(null);
        close(input[0]);
        close(output[1]);
        std::string printed;
        std::thread reader([&printed, from = output[0]] {
            std::array<char, 4096> buffer {};
            for (ssize_t read; (read = ::read(from, buffer.data(), buffer.size())) > 0;)
                printed.append(buffer.data(), static_cast<size_t>(read));
            close(from);
        });
        std::signal(SIGPIPE, SIG_IGN);
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            line = withSmsCodes(line) + "\n";
            if (write(input[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                break;
        }
        close(input[1]);
        int status = 0;
        waitpid(child, &status, 0);
        reader.join();
        return { printed, WIFEXITED(status) ? WEXITSTATUS(status) : -1 };
    }

    // The line with each "{sms PHONE}" replaced by the code sent to the phone; waits for it.
    std::string withSmsCodes(std::string line)
    {
        static const std::regex placeholder(R"(\{sms ([0-9]+)\})");
        std::smatch found;
        while (std::regex_search(line, found, placeholder)) {
            std::unique_lock lock(smsMutex_);
            auto phone = found[1].str();
            smsArrived_.wait_for(lock, kSmsPatience, [&] { return smsCodes_.count(phone) > 0; });
            line.replace(static_cast<size_t>(found.position(0)), static_cast<size_t>(found.length(0)), smsCodes_[phone]);
        }
        return line;
    }

    std::string scriptFile(const std::string& name)
    {
        std::ifstream file(std::filesystem::path(KOVALINE_SCRIPTS_DIR) / name);
        EXPECT_TRUE(file) << name;
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }

    // The service's record of the phone's subscriber; none when it has none.
    std::optional<Subscriber> subscriberOf(const std::string& phone)
    {
        return service_.withState([&](ServiceState& state) {
            auto* found = state.subscriber(phone);
            return found ? std::optional<Subscriber>(*found) : std::nullopt;
        });
    }

    static std::string clockOption(Clock clock)
    {
        return clock == Clock::Virtual ? std::string(" ") + kVirtualClockOption : std::string();
    }

    static constexpr const char* kVirtualClockOption = "--virtual-clock";
    // Real seconds a script run may take: far more than any shipped script needs.
    static constexpr int kRunBoundSeconds = 90;
    static constexpr std::chrono::seconds kSmsPatience { 30 };

    StandInService service_;
    std::mutex smsMutex_;
    std::condition_variable smsArrived_;
    std::map<std::string, std::string> smsCodes_;
};

// The shipped first-run script, as written on the virtual clock and with the line ends of another
// system on the real clock a person has: the splash pages turn, the guide pages follow by name,
// and the main screen shows its tabs.
TEST_F(ConsoleScriptTest, FirstRunScriptShowsTheSplashPagesTheGuideAndTheTabs)
{
    auto script = scriptFile("first-run.txt");
    ASSERT_FALSE(script.empty());
    const std::vector<std::string> expected {
        "> screen\nscreen ZAVSplashViewController\n",
        "image \"splash1.jpg\"",
        "> swipe wizard left\n",
        "image \"splash2.jpg\"",
        "> swipe wizard left\n",
        "image \"splash3.jpg\"",
        "> tap wizard\nscreen ZAVGuideViewController\n  image \"guide1.jpg\" #imgGuide\n",
        "> tap imgGuide\nscreen ZAVGuideViewController\n  image \"guide2.jpg\" #imgGuide\n",
        "image \"guide3.jpg\"",
        "image \"guide4.jpg\"",
        "image \"guide5.jpg\"",
        "> wait 0.2\nscreen HomeViewController \"首页\"\n",
        "  tab \"首页\" selected\n  tab \"流量银行\"\n  tab \"可用流量\"\n  tab \"设置\"\n",
    };
    struct Run {
        const char* name;
        std::string script;
        Clock clock;
    };
    for (const auto& run : { Run { "LF", script, Clock::Virtual }, Run { "CRLF", withCrlf(script), Clock::Real } }) {
        SCOPED_TRACE(run.name);
        // A first run each time: a data folder of its own.
        auto [output, status] = runScript(run.script, run.name, run.clock);
        EXPECT_EQ(status, 0);
        auto positions = positionsInOrder(output, expected);
        for (size_t index = 0; index < expected.size(); ++index)
            EXPECT_NE(positions[index], std::string::npos) << "missing in order: " << expected[index] << "\n" << output;
        EXPECT_EQ(output.find("not done"), std::string::npos) << output;
    }

    auto requests = service_.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) { return request.endpoint == "get_phone_number"; }));
}

// A new user, seeded as a subscriber of the service, logs in by typing and tapping and lands on
// the gesture set-up.
TEST_F(ConsoleScriptTest, LoginScriptEndsOnTheGestureSetUp)
{
    auto [output, status] = runScript(scriptFile("login.txt"));
    EXPECT_EQ(status, 0);
    auto login = output.find("> tap btnLogin\nscreen LoginViewController \"登录\"");
    auto typed = output.find("text field \"********\" placeholder \"请输入6~8位密码\" #tfPwd");
    auto setUp = output.rfind("> wait 3\nscreen ZAVGestureLockViewController \"设计手势\"\n");
    ASSERT_NE(login, std::string::npos) << output;
    ASSERT_NE(typed, std::string::npos) << output;
    ASSERT_NE(setUp, std::string::npos) << output;
    EXPECT_LT(login, typed);
    EXPECT_LT(typed, setUp);
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;

    auto requests = service_.requests();
    auto sent = std::find_if(requests.begin(), requests.end(), [](const auto& request) { return request.endpoint == "login"; });
    ASSERT_NE(sent, requests.end());
    EXPECT_EQ(sent->field("phone"), "13300000001");
}

// The user of the login script starts the application again: the home screen logs in by itself
// and shows both totals of the service, then the carousel opens the friends action.
TEST_F(ConsoleScriptTest, HomeScriptShowsAReturningUsersTotals)
{
    ASSERT_EQ(runScript(scriptFile("login.txt")).second, 0);
    auto [output, status] = runScript(scriptFile("home.txt"));
    EXPECT_EQ(status, 0);
    auto home = output.find("> screen\nscreen HomeViewController");
    ASSERT_NE(home, std::string::npos) << output;
    for (const char* shown : { "text \"当前手机号：13300000001\" #lblPhone", "text \"400MB\" #lblTotalData",
             "text \"824MB\" #lblValidData", "image \"icon_action_9_hi\"", "text \"土豪点这里\" #lblActionDesc" }) {
        SCOPED_TRACE(shown);
        EXPECT_NE(output.find(shown, home), std::string::npos) << output;
    }
    auto friends = output.find("text \"查看好友列表\" #lblActionDesc", home);
    auto opened = output.rfind("> wait 1\nscreen FriendsViewController \"我的好友\"");
    ASSERT_NE(friends, std::string::npos) << output;
    ASSERT_NE(opened, std::string::npos) << output;
    EXPECT_LT(friends, opened);
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
}

// The user of the login script starts the application again and reads the figures the service
// holds: the bank summary, the detail with the domestic data opened onto its entry, and the usable
// data of the month.
TEST_F(ConsoleScriptTest, BankScriptReadsTheServicesBankAndUsableData)
{
    ASSERT_EQ(runScript(scriptFile("login.txt")).second, 0);
    auto [output, status] = runScript(scriptFile("bank.txt"));
    EXPECT_EQ(status, 0);
    auto summary = output.find("> tap tab:1\nscreen BankNewViewController");
    auto detail = output.find("> tap btnBankDetail\nscreen BankViewController", summary);
    auto opened = output.find("> wait 0.5\nscreen BankViewController", detail);
    auto usable = output.find("> wait 1\nscreen ValidDataViewController", opened);
    ASSERT_NE(summary, std::string::npos) << output;
    ASSERT_NE(detail, std::string::npos) << output;
    ASSERT_NE(opened, std::string::npos) << output;
    ASSERT_NE(usable, std::string::npos) << output;
    struct Shown {
        size_t from;
        const char* text;
    } shown[] = {
        { summary, "text \"100MB\" #rtBdll" },
        { summary, "text \"300MB\" #rtGnll" },
        { opened, "text \"国内流量（当月到期/未到期）\"" },
        { opened, "text \"0KB/300MB\"" },
        { opened, "button \"收起详情 △\"" },
        { opened, "text \"300MB\"" },
        { usable, "text \"824MB\" #rtTotalData" },
        { usable, "text \"国内流量（已用流量 200MB / 可用流量 824MB）\"" },
    };
    for (const auto& s : shown) {
        SCOPED_TRACE(s.text);
        EXPECT_NE(output.find(s.text, s.from), std::string::npos) << output;
    }
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
}

// A logged-in user draws 20 MB of local data from the bank tab with the trade password: the
// success alert names the type and the amount, and the reloaded summary shows 80 MB left.
TEST_F(ConsoleScriptTest, DrawScriptTakesDataOutOfTheBank)
{
    auto [output, status] = runScript(scriptFile("draw.txt"));
    EXPECT_EQ(status, 0);
    auto before = output.find("> tap tab:1\n");
    auto form = output.find("screen DrawDataViewController \"取流量\"", before);
    auto drawn = output.find("成功取出本地流量流量20MB", form);
    auto after = output.rfind("> tap btnRefresh\n");
    ASSERT_NE(before, std::string::npos) << output;
    ASSERT_NE(form, std::string::npos) << output;
    ASSERT_NE(drawn, std::string::npos) << output;
    ASSERT_NE(after, std::string::npos) << output;
    EXPECT_NE(output.find("\"100MB\" #rtBdll", before), std::string::npos) << output;
    EXPECT_NE(output.find("\"80MB\" #rtBdll", after), std::string::npos) << output;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
    EXPECT_EQ(service_.withState([](ServiceState& state) { return state.ledger().bankTotal("13300000001", "bdll"); }), 80 * 1024);
}

// A logged-in user with an address book in the home folder picks a registered friend from the
// recipient picker, gives 10 MB with the trade password, sees the local bank 10 MB lower and the
// sent records list the gift; the friend, logged in on another phone, is told of the data received
// and sees the gift in their bank.
TEST_F(ConsoleScriptTest, GiveScriptPicksAFriendAndBothBanksShowTheGift)
{
    auto people = nlohmann::json::array({
        { { "compositeName", "小林" }, { "phones", { { { "label", "mobi" }, { "value", "189 0000 0002" } } } } },
        { { "compositeName", "张三" }, { "phones", { { { "label", "mobi" }, { "value", "133-0000-0011" } } } } },
    });
    std::filesystem::create_directories(std::filesystem::path(home()) / "app");
    std::ofstream(std::filesystem::path(home()) / "app" / "contacts.json")
        << nlohmann::json { { "authorization", "authorized" }, { "people", people } };
    auto localBank = [this](const char* phone) {
        return service_.withState([phone](ServiceState& state) { return state.ledger().bankTotal(phone, "bdll"); });
    };
    const auto friendBefore = localBank("18900000002");
    auto [output, status] = runScript(scriptFile("give.txt"));
    EXPECT_EQ(status, 0);
    auto picker = output.find("screen SendListAllViewController");
    auto form = output.find("screen SendToViewController", picker);
    auto refreshed = output.find("> tap btnRefresh\n", form);
    auto records = output.find("screen DataRecordViewController", refreshed);
    ASSERT_NE(picker, std::string::npos) << output;
    ASSERT_NE(form, std::string::npos) << output;
    ASSERT_NE(refreshed, std::string::npos) << output;
    ASSERT_NE(records, std::string::npos) << output;
    EXPECT_NE(output.find("index A B", picker), std::string::npos) << output;
    EXPECT_NE(output.find("\"100MB\" #rtBdll"), std::string::npos) << output;
    EXPECT_NE(output.find("\"90MB\" #rtBdll", refreshed), std::string::npos) << output;
    EXPECT_NE(output.find("text \"-10MB\"", records), std::string::npos) << output;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
    EXPECT_EQ(service_.withState([](ServiceState& state) { return state.ledger().account("18900000002").given; }), 10 * 1024);
    EXPECT_EQ(localBank("13300000001"), 90 * 1024);
    EXPECT_EQ(localBank("18900000002"), friendBefore + 10 * 1024);

    // The friend, on their own phone, finds the gift in the bank tab.
    auto [friendOutput, friendStatus] = runScript(scriptFile("give-recipient.txt"), "friend");
    EXPECT_EQ(friendStatus, 0);
    auto told = friendOutput.find("text \"收到*13300000001*的流量\" #rtRecInfo");
    auto bank = friendOutput.rfind("screen BankNewViewController");
    ASSERT_NE(told, std::string::npos) << friendOutput;
    ASSERT_NE(bank, std::string::npos) << friendOutput;
    EXPECT_LT(told, bank);
    EXPECT_NE(friendOutput.find("text \"10MB\" #rtTotalGetData", bank), std::string::npos) << friendOutput;
    const auto friendLocal = "text \"" + std::to_string((friendBefore + 10 * 1024) / 1024) + "MB\" #rtBdll";
    EXPECT_NE(friendOutput.find(friendLocal, bank), std::string::npos) << friendOutput;
}

// A logged-in user moves last month's left-over into the bank and draws 10 MB; the records,
// opened from the summary's total received, list the left-over, the sent segment lists the draw
// and lists it again when pulled down, and the draw's row opens its result.
TEST_F(ConsoleScriptTest, RecordsScriptListsWhatCameInAndWentOut)
{
    auto [output, status] = runScript(scriptFile("records.txt"));
    EXPECT_EQ(status, 0);
    auto path = positionsInOrder(output, { "> tap rtTotalGetDataButton\nscreen DataRecordViewController \"流量记录\"",
                                              "segments \"收到\" selected \"送出\" #scDataType", "text \"套餐结转\"", "text \"+50MB\"",
                                              "> tap scDataType 210 15\n", "segments \"收到\" \"送出\" selected #scDataType",
                                              "text \"流量取出\"", "text \"剩余流量90MB\"", "text \"-10MB\"",
                                              "> drag tableView 160 100 160 300\n", "text \"流量取出\"", "text \"-10MB\"",
                                              "> tap row:0.0\nscreen SendResultViewController", "text \"10MB(本地流量)\" #rfDesc" });
    for (size_t position : path)
        ASSERT_NE(position, std::string::npos) << output;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
    auto records = service_.requestsTo("get_flow_records");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].field("isRecieve"), "true");
    EXPECT_EQ(records[1].field("isRecieve"), "false");
    EXPECT_EQ(records[2].field("isRecieve"), "false") << "the pull down reloads the segment shown";
    EXPECT_EQ(records[2].field("page_number"), "1");
}

// A subscriber makes a red packet of three shares from the home carousel and sends it to a friend
// of the address book; the friend, logged in on another phone, grabs it from the popup of the
// check that follows the login, and the share lands in the friend's bank.
TEST_F(ConsoleScriptTest, RedPacketScriptMakesAPacketAndTheFriendGrabsIt)
{
    auto people = nlohmann::json::array({
        { { "compositeName", "小林" }, { "phones", { { { "label", "mobi" }, { "value", "189 0000 0002" } } } } },
    });
    std::filesystem::create_directories(std::filesystem::path(home()) / "app");
    std::ofstream(std::filesystem::path(home()) / "app" / "contacts.json")
        << nlohmann::json { { "authorization", "authorized" }, { "people", people } };
    auto [output, status] = runScript(scriptFile("redpacket.txt"));
    EXPECT_EQ(status, 0);
    auto positions = positionsInOrder(output, { "screen DataGiftViewController", "screen MadeRedPaperViewController",
                                                  "\"30MB成功装入3个红包\"", "screen SendRPListAllViewController",
                                                  "screen SendRedPaperResultViewController" });
    for (auto position : positions)
        ASSERT_NE(position, std::string::npos) << output;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
    auto packet = service_.withState([](ServiceState& state) {
        auto packets = state.ledger().packets();
        return packets.empty() ? RedPacket {} : *packets.back();
    });
    EXPECT_EQ(packet.shares.size(), 3u);
    EXPECT_EQ(packet.totalKb, 30 * 1024);
    EXPECT_EQ(packet.recipients, (std::vector<std::string> { "18900000002" }));

    auto friendBank = [this] { return service_.withState([](ServiceState& state) { return state.ledger().bankTotal("18900000002", "bdll"); }); };
    const auto friendBefore = friendBank();
    auto [friendOutput, friendStatus] = runScript(scriptFile("redpacket-receive.txt"), "friend");
    EXPECT_EQ(friendStatus, 0);
    auto popup = friendOutput.find("> tap btnSkip\n");
    auto grabbed = friendOutput.find("RecGiftInfoViewController", popup);
    auto bank = friendOutput.find("> tap tab:1\nscreen BankNewViewController", grabbed);
    ASSERT_NE(popup, std::string::npos) << friendOutput;
    ASSERT_NE(grabbed, std::string::npos) << friendOutput;
    ASSERT_NE(bank, std::string::npos) << friendOutput;
    auto share = service_.withState([](ServiceState& state) {
        auto packets = state.ledger().packets();
        return packets.empty() || packets.back()->grabs.empty() ? 0LL : packets.back()->grabs.front().kb;
    });
    EXPECT_GT(share, 0);
    EXPECT_EQ(friendBank(), friendBefore + share);
    EXPECT_NE(friendOutput.find("#rtBdll", bank), std::string::npos) << friendOutput;
}

// A subscriber makes a red packet and shares it from the made-packet screen through the sharing
// sheet: a failed share and a cancelled one leave the screen where it is, the failure told with the
// kit's code and text; the share that succeeds is told and lands on the red-packet screen.
TEST_F(ConsoleScriptTest, RedPacketShareScriptLandsOnTheRedPacketScreenOnceShared)
{
    auto [output, status] = runScript(scriptFile("redpacket-share.txt"));
    EXPECT_EQ(status, 0);
    // The sheet's title is the kit's, in the language of the strings table; its text is the packet's.
    const std::string sheet = "\": \"我刚刚通过Kovaline分享了30MB，带你上网带你飞！点击领取。。。\" [ok] [fail CODE TEXT] [cancel]\n";
    // After an answer the kit's own line (in the strings table's language) may come before the screen.
    auto path = positionsInOrder(output, { "screen MadeRedPaperViewController", "> tap btnShow\n", sheet,
        "> share fail -22003 未安装微信\n", "screen MadeRedPaperViewController",
        "alert \"提示\": \"分享失败,错误码:-22003,错误描述:未安装微信\" [知道了]\n", "> tap btnShow\n", sheet,
        "> share cancel\nscreen MadeRedPaperViewController", "> tap btnShow\n", sheet, "> share ok\n",
        "screen DataGiftViewController", "alert \"提示\": \"分享成功\" [知道了]\n",
        "> alert 知道了\nscreen DataGiftViewController" });
    for (size_t position : path)
        ASSERT_NE(position, std::string::npos) << output;
    auto cancelled = output.substr(path[8], path[9] - path[8]);
    EXPECT_EQ(cancelled.find("alert"), std::string::npos) << "a cancelled share is told nothing\n" << cancelled;
    EXPECT_EQ(cancelled.find("share sheet"), std::string::npos) << "the sheet closed\n" << cancelled;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
}

// 小林 sent a 5 MB red packet to the user of the login script; logged in, the user sees the grab
// popup of the check that follows the login, grabs the packet through the opening animation and
// finds the 5 MB in the bank tab.
TEST_F(ConsoleScriptTest, RedPacketGrabScriptLandsThePacketInTheBank)
{
    service_.withState([](ServiceState& state) {
        auto* packet = state.ledger().spendOnPacket("18900000002", "bdll", 5 * 1024, 1, "恭喜发财", 0);
        packet->recipients.push_back("13300000001");
    });
    auto [output, status] = runScript(scriptFile("redpacket-grab.txt"));
    EXPECT_EQ(status, 0);
    auto popup = output.find("> tap btnSkip\n");
    auto shown = output.find("text \"收到小林的红包\" #lblRpInfo", popup);
    auto one = output.find("text \"来自小林的红包\" #lblName", shown);
    auto opening = output.find("image \"icon_packet", one);
    auto detail = output.find("RecGiftInfoViewController", opening);
    auto bank = output.find("> tap tab:1\nscreen BankNewViewController", detail);
    ASSERT_NE(popup, std::string::npos) << output;
    ASSERT_NE(shown, std::string::npos) << output;
    ASSERT_NE(one, std::string::npos) << output;
    ASSERT_NE(opening, std::string::npos) << output;
    ASSERT_NE(detail, std::string::npos) << output;
    ASSERT_NE(bank, std::string::npos) << output;
    EXPECT_NE(output.find("\"105MB\" #rtBdll", bank), std::string::npos) << output;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
    EXPECT_EQ(service_.requestsTo("rush_red_paper").size(), 1u);
    EXPECT_EQ(service_.withState([](ServiceState& state) { return state.ledger().bankTotal("13300000001", "bdll"); }), 105 * 1024);
}

// 阿青 sent a red packet of five shares that her friend 小林 grabbed a share of. The friend, on
// their own phone, thanks her from the packet's detail; she then opens her sent list and the
// packet's detail and reads the grab and the thank-you.
TEST_F(ConsoleScriptTest, RedPacketScriptsThankTheSenderWhoReadsItOnTheSentPacket)
{
    const std::string id = service_.withState([](ServiceState& state) {
        auto& packet = state.ledger().makePacket("13300000001", "bdll", 10 * 1024, 5, "大家有网上!", 0);
        packet.recipients.push_back("18900000002");
        packet.grabs.push_back({ "18900000002", 2 * 1024, Ledger::now(), false, "" });
        return packet.id;
    });
    auto [friendOutput, friendStatus] = runScript(scriptFile("redpacket-thanks.txt"), "friend");
    EXPECT_EQ(friendStatus, 0);
    auto received = friendOutput.find("screen RecGiftInfoViewController");
    auto thanked = friendOutput.rfind("> tap btnThank\n");
    ASSERT_NE(received, std::string::npos) << friendOutput;
    ASSERT_NE(thanked, std::string::npos) << friendOutput;
    EXPECT_NE(friendOutput.find("我收到2MB", received), std::string::npos) << friendOutput;
    EXPECT_NE(friendOutput.find("爱你么么哒！", thanked), std::string::npos) << friendOutput;
    // The reply lands before the screen printed on the tap, which shows the answer.
    EXPECT_EQ(friendOutput.find("#btnThank\n", thanked), std::string::npos) << "the thank-you area closed\n" << friendOutput;
    EXPECT_EQ(friendOutput.find("not done"), std::string::npos) << friendOutput;
    EXPECT_EQ(service_.withState([&](ServiceState& state) { return state.ledger().packet(id)->grabs.front().content; }), "爱你么么哒！");

    auto [output, status] = runScript(scriptFile("redpacket-sent.txt"));
    EXPECT_EQ(status, 0);
    // The console marks the emphasised runs of a rich text with asterisks; the checks read the words.
    std::erase(output, '*');
    auto list = output.find("screen DataGiftViewController");
    auto detail = output.find("screen SendGiftInfoViewController", list);
    ASSERT_NE(list, std::string::npos) << output;
    ASSERT_NE(detail, std::string::npos) << output;
    EXPECT_NE(output.find("1/5个", list), std::string::npos) << output;
    auto counts = output.find("已领取1/5个，共2MB/10MB", detail);
    ASSERT_NE(counts, std::string::npos) << output;
    EXPECT_NE(output.find("18900000002", counts), std::string::npos) << output;
    EXPECT_NE(output.find("收到2MB", counts), std::string::npos) << output;
    EXPECT_NE(output.find("爱你么么哒！", counts), std::string::npos) << output;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
}

// A new subscriber of the operator registers from the login screen with the code the service
// sent, sets a gesture pattern on the set-up that follows and lands on the home tab.
TEST_F(ConsoleScriptTest, RegisterScriptSetsAPatternAndEndsOnTheHomeTab)
{
    auto [output, status] = typeScript(scriptFile("register.txt"));
    EXPECT_EQ(status, 0);
    auto form = output.find("screen RegisterViewController \"注册\"");
    auto sent = output.find("发送成功", form);
    auto registered = output.find("alert nil: \"恭喜，注册成功\"", sent);
    auto setUp = output.find("screen ZAVGestureLockViewController \"设计手势\"\n", sent);
    auto confirm = output.find("screen ZAVGestureLockViewController \"确认手势\"\n", registered);
    auto home = output.find("screen HomeViewController \"首页\"\n", confirm);
    ASSERT_NE(form, std::string::npos) << output;
    ASSERT_NE(sent, std::string::npos) << output;
    ASSERT_NE(registered, std::string::npos) << output;
    ASSERT_NE(setUp, std::string::npos) << output;
    ASSERT_NE(confirm, std::string::npos) << output;
    ASSERT_NE(home, std::string::npos) << output;
    EXPECT_LT(setUp, registered);
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;

    auto subscriber = subscriberOf("13300000099");
    ASSERT_TRUE(subscriber);
    EXPECT_EQ(subscriber->nickname, "小明");
}

// A logged-in user replaces the nickname and turns the automatic transfer off on the settings
// tab; after the application is started again on the same home folder, the settings show both.
TEST_F(ConsoleScriptTest, SettingsScriptKeepsTheNicknameAndTheTransferAcrossARestart)
{
    auto [changed, changedStatus] = runScript(scriptFile("settings.txt"));
    EXPECT_EQ(changedStatus, 0);
    auto nickname = positionsInOrder(changed, { "> tap cellNickName\nscreen ChangeNickNameViewController \"修改昵称\"",
                                                  "> clear tfNickName", "text field \"\" placeholder \"请输入昵称\" #tfNickName",
                                                  "> tap btnSure", "text \"小明\" #lblNickName", "修改成功！",
                                                  "> tap switchAutoDataSave", "alert \"\": \"关闭后，", "> alert 确定" });
    for (size_t position : nickname)
        ASSERT_NE(position, std::string::npos) << changed;
    EXPECT_EQ(changed.find("not done"), std::string::npos) << changed;
    auto subscriber = subscriberOf("13300000001");
    ASSERT_TRUE(subscriber);
    EXPECT_EQ(subscriber->nickname, "小明");
    EXPECT_FALSE(subscriber->autotrans);

    auto [restarted, restartedStatus] = runScript(scriptFile("settings-restart.txt"));
    EXPECT_EQ(restartedStatus, 0);
    auto settings = restarted.find("> tap tab:设置\nscreen UserSettingViewController \"设置\"");
    ASSERT_NE(settings, std::string::npos) << restarted;
    auto shown = restarted.substr(settings, restarted.find("\n> ", settings + 1) - settings);
    EXPECT_NE(shown.find("text \"13300000001\" #lblUser"), std::string::npos) << shown;
    EXPECT_NE(shown.find("text \"小明\" #lblNickName"), std::string::npos) << shown;
    EXPECT_NE(shown.find("switch off #switchAutoDataSave"), std::string::npos) << shown;
    EXPECT_EQ(restarted.find("not done"), std::string::npos) << restarted;
}

// On the virtual clock a reply lands before the screen is printed and before the clock moves,
// however late it comes in real time: the screen after the tap that asks for the nickname change
// shows its toast, the wait that follows outlasts the toast, and both read the same whether the
// service answers at once or late.
TEST_F(ConsoleScriptTest, AReplyLandsAtTheTimeTheScriptFixesHoweverLateItComes)
{
    struct Case {
        const char* name;
        double delaySeconds;
    };
    const Case cases[] = { { "prompt", 0 }, { "late", 1.5 } };
    const auto subscriber = subscriberOf("13300000001");
    ASSERT_TRUE(subscriber);
    std::optional<std::pair<std::string, std::string>> firstShown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run starts from the subscriber's first settings, in a data folder of its own.
        service_.withState([&](ServiceState& state) { *state.subscriber("13300000001") = *subscriber; });
        if (c.delaySeconds > 0)
            service_.scriptNext("modify_user_info", ScriptedReply::afterDelay(c.delaySeconds));
        auto [output, status] = runScript(scriptFile("settings.txt"), c.name);
        EXPECT_EQ(status, 0);
        auto tapped = printedAfter(output, "tap btnSure");
        auto waited = printedAfter(output, "wait 2", output.find("> tap btnSure\n"));
        EXPECT_NE(tapped.find("修改成功！"), std::string::npos) << output;
        EXPECT_NE(tapped.find("text \"小明\" #lblNickName"), std::string::npos) << output;
        EXPECT_NE(waited.find("screen UserSettingViewController"), std::string::npos) << output;
        EXPECT_EQ(waited.find("修改成功！"), std::string::npos) << output;
        if (!firstShown)
            firstShown = { tapped, waited };
        EXPECT_EQ(std::make_pair(tapped, waited), *firstShown);
    }
}

// The same user sets a gesture pattern by dragging over the pad, leaves the application in the
// background for 61 seconds and unlocks it with the pattern.
TEST_F(ConsoleScriptTest, GestureScriptSetsThePatternAndUnlocksAfterAMinuteAway)
{
    auto [output, status] = runScript(scriptFile("gesture.txt"));
    EXPECT_EQ(status, 0);
    auto setUp = output.find("> wait 3\nscreen ZAVGestureLockViewController \"设计手势\"\n");
    auto confirm = output.find("screen ZAVGestureLockViewController \"确认手势\"\n", setUp);
    auto saved = output.find("screen HomeViewController", confirm);
    auto locked = output.find("> foreground\nscreen ZAVGestureLockViewController \"解锁\"\n", saved);
    auto unlocked = output.rfind("> wait 1\nscreen HomeViewController \"首页\"\n");
    ASSERT_NE(setUp, std::string::npos) << output;
    ASSERT_NE(confirm, std::string::npos) << output;
    ASSERT_NE(saved, std::string::npos) << output;
    ASSERT_NE(locked, std::string::npos) << output;
    ASSERT_NE(unlocked, std::string::npos) << output;
    EXPECT_LT(locked, unlocked);
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
}

// A user who forgot the gesture pattern: the first run sets it, the next starts locked; the
// forget button leads to the login screen, the random password sent by SMS confirms the owner,
// and a new pattern is set.
TEST_F(ConsoleScriptTest, ForgotPatternScriptsSetANewPatternWithTheSmsPassword)
{
    auto [set, setStatus] = runScript(scriptFile("forgot-pattern.txt"));
    EXPECT_EQ(setStatus, 0);
    ASSERT_NE(set.find("screen ZAVGestureLockViewController \"确认手势\"\n"), std::string::npos) << set;
    EXPECT_EQ(set.find("not done"), std::string::npos) << set;

    auto [output, status] = typeScript(scriptFile("forgot-pattern-restart.txt"));
    EXPECT_EQ(status, 0);
    auto path = positionsInOrder(output, { "screen ZAVGestureLockViewController \"解锁\"\n", "screen LoginViewController \"忘记手势\"",
        "发送成功", "screen ZAVGestureLockViewController \"设计手势\"\n", "screen ZAVGestureLockViewController \"确认手势\"\n",
        "screen HomeViewController \"首页\"\n" });
    for (size_t position : path)
        ASSERT_NE(position, std::string::npos) << output;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
    EXPECT_EQ(output.find("密码错误"), std::string::npos) << output;
    auto logins = service_.requestsTo("login");
    ASSERT_FALSE(logins.empty());
    EXPECT_EQ(logins.back().field("status"), "0") << "the random password goes as a password login";
}

// The login password set anew with an SMS code: reset from the login screen when forgotten (the
// user then logs in with it), or changed from the settings tab by a logged-in user.
TEST_F(ConsoleScriptTest, PasswordScriptsSetANewLoginPasswordWithAnSmsCode)
{
    struct Case {
        const char* script;
        std::vector<std::string> path;
    } cases[] = {
        { "forgot-password.txt", { "screen ForgetPasswordViewController \"忘记密码\"", "发送成功", "alert nil: \"密码修改成功\"",
                                     "screen LoginViewController \"登录\"", "screen ZAVGestureLockViewController \"设计手势\"\n" } },
        { "change-password.txt", { "screen ChangePwdViewController \"密码设置\"", "text field \"13300000001\"", "发送成功",
                                     "alert nil: \"密码修改成功\"", "screen UserSettingViewController \"设置\"" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each script starts as a first run against the subscriber's first password.
        service_.withState([](ServiceState& state) { state.subscriber("13300000001")->passwordDigest = ServiceDigest::md5("Kova2026"); });
        std::filesystem::remove_all(std::filesystem::path(home()) / "app");
        {
            std::lock_guard lock(smsMutex_);
            smsCodes_.clear();
        }
        auto [output, status] = typeScript(scriptFile(c.script));
        EXPECT_EQ(status, 0);
        for (size_t position : positionsInOrder(output, c.path))
            ASSERT_NE(position, std::string::npos) << output;
        EXPECT_EQ(output.find("not done"), std::string::npos) << output;
        // Nothing is asked about the blank phone of the forgotten-password screen.
        EXPECT_EQ(output.find("手机号码不是本网号码"), std::string::npos) << output;
        auto subscriber = subscriberOf("13300000001");
        ASSERT_TRUE(subscriber);
        EXPECT_EQ(subscriber->passwordDigest, ServiceDigest::md5("Kova2027"));
    }
}

TEST_F(ConsoleScriptTest, UnknownCommandsAndMissingViewsAreReported)
{
    auto [output, status] = runScript("tap noSuchButton\nfly away\nwait soon\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("tap: not done (noSuchButton)"), std::string::npos) << output;
    EXPECT_NE(output.find("unknown command \"fly\"; try help"), std::string::npos) << output;
    EXPECT_NE(output.find("wait: give the seconds to wait"), std::string::npos) << output;
}

// A wait is refused unless its seconds are a number from 0 to an hour, and the script goes on; wait
// 0 waits nothing and prints the screen. On the real clock, where a wait let through would not end.
TEST_F(ConsoleScriptTest, WaitsThatAreNotFiniteOrPastAnHourAreRefusedAndWaitZeroGoesOn)
{
    struct Case {
        const char* seconds;
        bool refused;
    };
    const Case cases[] = {
        { "inf", true },
        { "infinity", true },
        { "nan", true },
        { "1e300", true },
        { "3600.5", true },
        { "-1", true },
        { "0", false },
    };
    std::string script;
    for (const auto& entry : cases)
        script += std::string("wait ") + entry.seconds + "\n";
    auto [output, status] = runScript(script, "app", Clock::Real);
    EXPECT_EQ(status, 0);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.seconds);
        auto echoed = std::string("> wait ") + entry.seconds + "\n";
        auto found = output.find(echoed);
        ASSERT_NE(found, std::string::npos) << output;
        auto after = output.substr(found + echoed.size());
        EXPECT_EQ(after.starts_with("wait: give the seconds to wait, from 0 to 3600\n"), entry.refused) << output;
        EXPECT_EQ(after.starts_with("screen "), !entry.refused) << output;
    }
}

// Lines from another system end in CRLF, and typed bytes need not be UTF-8: each command runs
// without its CR, and what the console prints back is valid UTF-8 with the stray bytes escaped.
TEST_F(ConsoleScriptTest, CrlfLinesAndBytesThatAreNotUtf8AreReadAndShownEscaped)
{
    struct Case {
        const char* line;
        const char* printed;
    };
    const Case cases[] = {
        { "help\r", "let the application run\n" },
        { "wait soon\r", "wait: give the seconds to wait, from 0 to 3600\n" },
        { "tap noSuchButton\r", "tap: not done (noSuchButton)\n" },
        { "fly\xB9\xFE away\r", "unknown command \"fly\\xB9\\xFE\"; try help\n" },
        { "tap \xC4\xE3\xBA\xC3", "tap: not done (\\xC4\\xE3\\xBA\\xC3)\n" },
        { "tap 按钮\xE4\xB8", "tap: not done (按钮\\xE4\\xB8)\n" },
        { "tap \xC0\xAF\xED\xA0\x80", "tap: not done (\\xC0\\xAF\\xED\\xA0\\x80)\n" },
        { "tap a\rb\r", "tap: not done (a\\rb)\n" },
    };
    std::string script;
    for (const auto& entry : cases)
        script += std::string(entry.line) + "\n";
    auto [output, status] = runScript(script);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(isValidUtf8(output)) << output;
    for (const auto& entry : cases) {
        SCOPED_TRACE(printableText(entry.line));
        EXPECT_NE(output.find(entry.printed), std::string::npos) << output;
    }
}

}
}
