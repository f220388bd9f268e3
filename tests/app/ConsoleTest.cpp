/*
 * Tests of the console's "share" command against a sharing-kit sheet opened in this process. The
 * fixture opens a sheet whose result callback stores the outcome. It then feeds the console one
 * line, runs the main run loop until it settles and returns what was printed. One test walks a
 * table of lines: accepted answers must close the sheet with the given state, code and text, and
 * malformed ones must print the usage line and leave the sheet open. The other test checks the
 * bare command, the screen command and the help text.
 */
#include "app/Console.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/kits/SocialShareKit.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace kovaline {
namespace {

// The full refusal the console prints for any share form it does not accept; refused cases compare
// the whole output against it.
constexpr const char* kShareRefused = "share: give ok, cancel, or fail with the kit's error code and text (fail -22003 未安装微信)\n";

// The console in this process, with a sharing-kit sheet open whose outcome it records.
class ConsoleTest : public PlatformTest {
protected:
    // What the sheet's result callback received; an empty optional in the fixture means the
    // callback has not fired since the last reset.
    struct Outcome {
        ShareState state;
        int code;
        std::string description;
    };

    // The title and content set here are what the second test expects the console to print back
    // for the open sheet.
    void showSheet()
    {
        ShareSheet sheet;
        sheet.shareOptions.title = "分享到";
        sheet.content.content = "土豪送流量";
        // The target and the trailing bool are ignored; only state, code and description are kept
        // for the checks.
        sheet.result = [this](ShareTarget, ShareState state, const ShareError& error, bool) {
            outcome = Outcome { state, error.code, error.description };
        };
        SocialShareKit::showShareActionSheet(std::move(sheet));
    }

    // What the console printed for the line. On the virtual clock the console prints once the loop
    // has settled, so the loop runs as the application's does and stops after that print.
    std::string run(const std::string& line)
    {
        // Clearing first makes the returned text hold only this line's output.
        out.str("");
        console.enqueue(line);
        auto& loop = NSRunLoop::mainRunLoop();
        // The settle hook is registered from inside the running loop, so it stops the loop only
        // after the enqueued line's work has run and printed.
        loop.post([&loop] { loop.whenSettled([&loop] { loop.stop(); }); });
        loop.run();
        return out.str();
    }

    std::ostringstream out;
    Console console { out, nullptr };
    std::optional<Outcome> outcome;
};

TEST_F(ConsoleTest, ShareEndsTheOpenSheetAsGivenAndRefusesOtherForms)
{
    struct Case {
        const char* line;
        std::optional<ShareState> state;
        int code = 0;
        const char* description = "";
    };
    // Words are case-sensitive ("OK" is refused), ok and cancel take nothing after them, and fail
    // needs an integer code and some text; "1.5" and a code too large for an int are refused,
    // while extra spaces around and between tokens are trimmed.
    const Case cases[] = {
        { "share ok", ShareState::Success },
        { "share cancel", ShareState::Cancel },
        { "share fail -22003 未安装微信", ShareState::Fail, -22003, "未安装微信" },
        { "share  fail  7  network is down  ", ShareState::Fail, 7, "network is down" },
        { "share yes", std::nullopt },
        { "share OK", std::nullopt },
        { "share ok now", std::nullopt },
        { "share cancel it", std::nullopt },
        { "share fail", std::nullopt },
        { "share fail -22003", std::nullopt },
        { "share fail code 未安装微信", std::nullopt },
        { "share fail 1.5 未安装微信", std::nullopt },
        { "share fail 99999999999 未安装微信", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared so an earlier case's callback cannot satisfy this one.
        outcome.reset();
        showSheet();
        auto printed = run(c.line);
        if (!c.state) {
            EXPECT_EQ(printed, kShareRefused);
            EXPECT_FALSE(outcome);
            // A refused line leaves the sheet open, so answering Cancel must succeed; runUntilIdle
            // delivers that answer before the next case opens a fresh sheet.
            ASSERT_TRUE(SocialShareKit::answer(ShareState::Cancel)) << "the sheet stays open";
            runUntilIdle();
            continue;
        }
        EXPECT_EQ(printed.find("share:"), std::string::npos) << printed;
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->state, *c.state);
        EXPECT_EQ(outcome->code, c.code);
        EXPECT_EQ(outcome->description, c.description);
        // Every accepted answer closes the sheet.
        EXPECT_FALSE(SocialShareKit::openSheet());
    }
}

TEST_F(ConsoleTest, ShareAloneReadsTheSheetAndAnAnswerWithoutOneIsNotDone)
{
    // With no sheet, bare "share" says so and an answer prints "not done" with the word echoed
    // back.
    EXPECT_EQ(run("share"), "no share sheet\n");
    EXPECT_EQ(run("share ok"), "share: not done (ok)\n");
    showSheet();
    EXPECT_EQ(run("share"), "share sheet \"分享到\": \"土豪送流量\" [ok] [fail CODE TEXT] [cancel]\n");
    // "screen" prints the same description of the open sheet as bare "share".
    EXPECT_EQ(run("screen"), "share sheet \"分享到\": \"土豪送流量\" [ok] [fail CODE TEXT] [cancel]\n");
    EXPECT_NE(Console::help().find("share [ok|fail CODE TEXT|cancel]  print the share sheet"), std::string::npos) << Console::help();
}

}
}
