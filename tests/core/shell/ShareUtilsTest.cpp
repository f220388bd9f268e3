/*
 * Tests that ShareUtils builds one share sheet per call, with fixed text and links under the base
 * address set in SetUp, and that the kit's answer is turned into an alert before the completion
 * runs. The fixture reads the result through two views of global state: the sheets SocialShareKit
 * has recorded, and the modal panels on screen. Each share is answered through
 * SocialShareKit::answer, then runUntilIdle drains the main queue so the alert appears. The
 * completion stored in `record` only appends to `completions`, so a test can compare what it got,
 * in order.
 */
#include "core/shell/ShareUtils.h"

#include "core/model/ServiceAddress.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/NSBundle.h"
#include "platform/kits/SocialShareKit.h"
#include "platform/uikit/UIAlertView.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

constexpr const char* kBase = "http://127.0.0.1:9090/KOVAServer/";

class ShareUtilsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Every expected link below is this base plus a path, so the base must be set before any
        // share call.
        ServiceAddress::setBaseUrl(kBase);
    }

    // The one alert on screen.
    std::shared_ptr<UIAlertView> alert() const
    {
        auto panels = ModalPanel::panelsOnScreen();
        // Zero or several panels both give null, so a test that expects no alert can compare with
        // nullopt directly.
        if (panels.size() != 1)
            return nullptr;
        return std::dynamic_pointer_cast<UIAlertView>(panels.front());
    }

    ShareSheet onlySheet() const
    {
        auto sheets = SocialShareKit::sheets();
        EXPECT_EQ(sheets.size(), 1u);
        // An empty default sheet is returned after the failed count check, so later field checks
        // fail without crashing the test.
        return sheets.empty() ? ShareSheet {} : sheets.front();
    }

    std::vector<bool> completions;
    ShareUtils::Completion record = [this](bool shared) { completions.push_back(shared); };
};

TEST_F(ShareUtilsTest, APacketIsSharedWithItsAmountAndAnEncodedLinkToEveryTarget)
{
    // 1536 is the amount, and the expected text shows it as 1.5MB: 1536 / 1024 = 1.5.
    ShareUtils::shareRedPaperId("123", "99", 1536, {}, record);
    auto sheet = onlySheet();
    const auto& content = sheet.content;
    const std::string text = "我刚刚通过Kovaline分享了1.5MB，带你上网带你飞！点击领取。。。";
    EXPECT_EQ(content.content, text);
    EXPECT_EQ(content.defaultContent, text);
    EXPECT_EQ(content.title, text);
    EXPECT_EQ(content.description, text);
    EXPECT_EQ(content.url, std::string(kBase) + "redpacketh5controller?open&packetId=123");
    EXPECT_EQ(content.image.url, std::string(kBase) + "images/app_logo.jpg");
    EXPECT_EQ(content.mediaType, kShareMediaNews);
    // Every target repeats the top-level link, title and image. Only the thumbnail differs: the
    // first target has none and the last has one.
    ASSERT_EQ(content.targets.size(), 5u);
    for (const auto& target : content.targets) {
        EXPECT_EQ(target.url, content.url);
        EXPECT_EQ(target.title, text);
        EXPECT_EQ(target.image->url, content.image.url);
    }
    EXPECT_FALSE(content.targets[0].thumbImage);
    EXPECT_TRUE(content.targets[4].thumbImage);
    EXPECT_EQ(sheet.shareOptions.title, NSBundle::mainBundle()->localizedStringForKey("TEXT_SHARE_TITLE", "", ""));
    // Guards against a missing localization, where the lookup would return the key itself.
    EXPECT_NE(sheet.shareOptions.title, "TEXT_SHARE_TITLE");
    EXPECT_EQ(sheet.authOptions.scopes.at(0).second.at(0), "follow_app_official_microblog");
    EXPECT_EQ(sheet.authOptions.followAccounts.at(1).second, AppSettings::text("sharingKit", "followAccount"));

    // A packet id with reserved characters must be percent-encoded in the query. Here & becomes
    // %26, = becomes %3D, space becomes %20 and # becomes %23.
    ShareUtils::shareRedPaperId("12&x=1 #", "1", 1024, {}, nullptr);
    EXPECT_EQ(SocialShareKit::sheets().back().content.url,
        std::string(kBase) + "redpacketh5controller?open&packetId=12%26x%3D1%20%23");
}

TEST_F(ShareUtilsTest, TheApplicationContentIsFixed)
{
    ShareUtils::shareWithImage(nullptr, "any title", {}, record);
    auto content = onlySheet().content;
    EXPECT_EQ(content.content, "土豪送流量，随时用得爽！下载Kovaline，玩转你的流量！");
    EXPECT_EQ(content.url, std::string(kBase) + "app_flaunt.html");
}

TEST_F(ShareUtilsTest, TheOutcomeIsToldThenHandedToTheCompletion)
{
    struct Case {
        const char* name;
        ShareState state;
        ShareError error;
        std::optional<std::string> message;
        std::vector<bool> completions;
    };
    // The failure text carries %@ and %d, and the message expects them verbatim. This shows the
    // error description is inserted as plain text, not used as a format. A cancel shows no alert
    // and never calls the completion.
    const Case cases[] = {
        { "success", ShareState::Success, {}, "分享成功", { true } },
        { "failure", ShareState::Fail, { -22003, "未安装%@客户端%d" }, "分享失败,错误码:-22003,错误描述:未安装%@客户端%d", { false } },
        { "cancel", ShareState::Cancel, {}, std::nullopt, {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        completions.clear();
        ShareUtils::shareWithImage(nullptr, std::nullopt, {}, record);
        ASSERT_TRUE(SocialShareKit::answer(test.state, test.error));
        // The answer is posted to the main queue, so nothing may have run before the queue is
        // drained.
        EXPECT_TRUE(completions.empty()) << "the kit answers on the main queue";
        runUntilIdle();
        auto shown = alert();
        EXPECT_EQ(shown ? shown->message() : std::nullopt, test.message);
        if (shown) {
            EXPECT_EQ(shown->title(), "提示");
            EXPECT_EQ(shown->buttonTitles(), std::vector<std::string> { "知道了" });
            // The completion is only expected after the single button is tapped.
            shown->tapButtonAtIndex(0);
        }
        EXPECT_EQ(completions, test.completions);
        // An answered sheet is used up; a second answer finds nothing to answer.
        EXPECT_FALSE(SocialShareKit::answer(ShareState::Success));
    }
}

TEST_F(ShareUtilsTest, WithoutCompletionTheAlertIsStillShown)
{
    // A null completion must still show the outcome alert.
    ShareUtils::shareRedPaperId("1", "1", 1024, {}, nullptr);
    SocialShareKit::answer(ShareState::Success);
    runUntilIdle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "分享成功");
}

TEST_F(ShareUtilsTest, KitIdentifiersAreSettings)
{
    EXPECT_TRUE(AppSettings::text("sharingKit", "appKey"));
    EXPECT_TRUE(AppSettings::text("weChat", "appId"));
    EXPECT_TRUE(AppSettings::text("yiXin", "appId"));
    EXPECT_FALSE(AppSettings::text("weChat", "missing"));
}

}
}
