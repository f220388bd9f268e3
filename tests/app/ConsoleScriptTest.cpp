#include "service/lib/StandInService.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kovaline {
namespace {

// The console commands of a first run: through the splash pages and the guide to the main screen.
constexpr const char* kFirstRunScript = R"(# First run: the splash pages, then the guide, then the main screen.
screen
swipe wizard left
swipe wizard left
tap wizard
tap imgGuide
tap imgGuide
tap imgGuide
tap imgGuide
tap imgGuide
wait 0.2
)";

// The kovaline executable run on a script against the stand-in service in this process.
class ConsoleScriptTest : public PlatformTest {
protected:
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

    // The executable's standard output and its exit status.
    std::pair<std::string, int> runScript(const std::string& script)
    {
        auto scriptPath = std::filesystem::path(home()) / "script.txt";
        std::ofstream(scriptPath) << script;
        auto executable = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kovaline";
        auto command = "KOVALINE_SERVICE_URL='" + service_.baseUrl() + "' '" + executable.string() + "' --home '" + home() +
            "/app' --keychain-key '" + keychainKey() + "' --script '" + scriptPath.string() + "' 2>/dev/null";
        std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
        std::string output;
        std::array<char, 4096> buffer {};
        for (size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
            output.append(buffer.data(), read);
        int status = pclose(pipe.release());
        return { output, WIFEXITED(status) ? WEXITSTATUS(status) : -1 };
    }

    StandInService service_;
};

TEST_F(ConsoleScriptTest, FirstRunScriptEndsOnTheMainScreen)
{
    auto [output, status] = runScript(kFirstRunScript);
    EXPECT_EQ(status, 0);
    auto splash = output.find("> screen\nscreen ZAVSplashViewController");
    auto guide = output.find("> tap wizard\nscreen ZAVGuideViewController");
    auto main = output.rfind("> wait 0.2\nscreen HomeViewController \"首页\"\n");
    ASSERT_NE(splash, std::string::npos) << output;
    ASSERT_NE(guide, std::string::npos) << output;
    ASSERT_NE(main, std::string::npos) << output;
    EXPECT_LT(splash, guide);
    EXPECT_LT(guide, main);
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;

    auto requests = service_.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) { return request.endpoint == "get_phone_number"; }));
}

// A new user, seeded as a subscriber of the service, logs in by typing and tapping and lands on
// the gesture set-up.
TEST_F(ConsoleScriptTest, LoginScriptEndsOnTheGestureSetUp)
{
    std::ifstream file(std::filesystem::path(KOVALINE_SCRIPTS_DIR) / "login.txt");
    ASSERT_TRUE(file);
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto [output, status] = runScript(script);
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

// The same user sets a gesture pattern by dragging over the pad, leaves the application in the
// background for 61 seconds (on the real clock) and unlocks it with the pattern.
TEST_F(ConsoleScriptTest, GestureScriptSetsThePatternAndUnlocksAfterAMinuteAway)
{
    std::ifstream file(std::filesystem::path(KOVALINE_SCRIPTS_DIR) / "gesture.txt");
    ASSERT_TRUE(file);
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto [output, status] = runScript(script);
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

TEST_F(ConsoleScriptTest, UnknownCommandsAndMissingViewsAreReported)
{
    auto [output, status] = runScript("tap noSuchButton\nfly away\nwait soon\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("tap: not done (noSuchButton)"), std::string::npos) << output;
    EXPECT_NE(output.find("unknown command \"fly\"; try help"), std::string::npos) << output;
    EXPECT_NE(output.find("wait: give the seconds to wait"), std::string::npos) << output;
}

}
}
