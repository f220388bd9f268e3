/*
 * Drives the home screen through relaunches, taps and carousel drags against the scripted service,
 * then checks what it draws and which scene or tab it opens. Each test stores or logs in a user
 * and scripts the next reply of an endpoint where a case needs one. It then relaunches or taps and
 * runs the run loop for a set time, or until the awaited data arrives. The context and page flow
 * are shared singletons, so table-driven tests undo each case before the next by logging out
 * through the page flow, closing presented scenes and popping stacks.
 */
#include "bank/HomeViewController.h"

#include "core/model/ZAVFlowBank.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "service/lib/ServiceDigest.h"
#include "tests/bank/BankScreenTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The built-in subscriber's bank (300 MB + 100 MB) and usable data (1024 MB − 200 MB used).
constexpr const char* kBankTotal = "400MB";
constexpr const char* kUsableTotal = "824MB";
// 824 MB in kilobytes is 824 × 1024 = 843776, the usable amount the built-in subscriber keeps in
// every case, since only bank replies are scripted.
constexpr double kUsableKb = 824 * 1024;
// The home screen's gauge containers are 140 and 90 points wide against designs of 175 and 112.
constexpr double kBankScale = 140.0 / 175;
// kBankScale is exactly 0.8 and kDataScale about 0.8036; designed gauge positions are multiplied
// by these to match the real container widths.
constexpr double kDataScale = 90.0 / 112;

class HomeViewControllerTest : public BankScreenTest {
protected:
    // Checks the logged-out look: placeholder phone text, a zero bank total, no usable-data figure
    // or title, and a visible login button; find yields nothing for hidden views, so hidden ones
    // are asserted absent.
    void expectLoggedOut()
    {
        EXPECT_EQ(labelText("lblPhone"), "无法查询到当前手机号");
        EXPECT_EQ(screen_.find<SURichTextView>("lblTotalData")->text(), "0MB");
        EXPECT_FALSE(screen_.find("lblValidData")) << "hidden";
        EXPECT_FALSE(screen_.find("lblValidTitle")) << "hidden";
        EXPECT_TRUE(screen_.find("btnLogin"));
    }

    // A bank reply of the service with the date and one entry of the amount.
    static ScriptedReply bankReply(long long date, double kb)
    {
        // The bank list holds a single gnll entry of kb kilobytes with a fixed end date; date goes
        // under time, the value the per-day figure counts its days left from.
        nlohmann::json list = nlohmann::json::array({ { { "type", "gnll" }, { "flow_number", kb }, { "endTime", 20271231 } } });
        return ScriptedReply::withStatus(1, "查询成功", nlohmann::json { { "time", date }, { "list", list } });
    }
};

TEST_F(HomeViewControllerTest, AutomaticLoginOfAReturningUserFillsBothGauges)
{
    // The login answers after the gauges had their first layout.
    service_.scriptNext("login", ScriptedReply::afterDelay(0.3));
    storeReturningUser();
    // waitForDataAfter notes the context's bank and flows before the relaunch and succeeds only
    // once both are replaced by new non-null objects, so data from before the relaunch cannot
    // satisfy it.
    ASSERT_TRUE(waitForDataAfter([this] {
        relaunch();
        // With the login held back 0.3 s, running 0.2 s inside the action lets the gauges lay out
        // before any data arrives.
        runFor(0.2);
    }));
    // Lets the remaining display passes finish before the drawn runs are read.
    runUntilIdle();

    auto login = lastRequest("login");
    EXPECT_EQ(login.field("phone"), kPhone);
    // The stored password is sent as its MD5 digest, not as typed.
    EXPECT_EQ(login.field("loginpassword"), ServiceDigest::md5(kPassword));
    EXPECT_EQ(login.field("session_id"), "KOVA");
    auto context = ZAVContext::sharedContext();
    EXPECT_TRUE(context->isLogined());
    EXPECT_TRUE(context->hasLogin());
    EXPECT_EQ(labelText("lblPhone"), std::string("当前手机号：") + kPhone);
    EXPECT_FALSE(screen_.find("btnLogin")) << "hidden";
    EXPECT_TRUE(screen_.find("lblValidTitle"));

    // The totals are drawn with their units in the smaller font.
    auto total = screen_.find<SURichTextView>("lblTotalData");
    auto valid = screen_.find<SURichTextView>("lblValidData");
    ASSERT_TRUE(total && valid);
    // The rich text draws the number and the unit as separate runs, here "400" then "MB".
    EXPECT_EQ(drawnTexts(*total), (std::vector<std::string> { "400", "MB" }));
    EXPECT_EQ(drawnTexts(*valid), (std::vector<std::string> { "824", "MB" }));
    EXPECT_EQ(total->text(), kBankTotal);
    EXPECT_EQ(valid->text(), kUsableTotal);

    // The coin drops at once over two seconds; the data image slides in after one second more.
    auto bank = home()->bankView();
    auto data = home()->dataView();
    // 2 s of coin drop plus the 1 s wait before the data image gives 3 s; the extra 0.1 s leaves a
    // margin past both animations.
    runFor(3.1);
    EXPECT_FALSE(bank->isLow());
    EXPECT_FALSE(data->isLow());
    // At rest each image sits at its designed y times its container's scale: kInY × 0.8 for the
    // bank gauge, kInY × 90/112 for the data gauge.
    EXPECT_NEAR(bank->outlets().imgMoney.lock()->frame().origin.y, ZAVBankView::kInY * kBankScale, 1e-9);
    EXPECT_NEAR(data->outlets().imgMoney.lock()->frame().origin.y, ZAVDataView::kInY * kDataScale, 1e-9);
    EXPECT_DOUBLE_EQ(data->outlets().imgMoney.lock()->frame().origin.x, 0);
    EXPECT_EQ(bank->superview(), screen_.find("viewBank"));
    // The gauge view is placed beneath its container's other subviews and fills the container's
    // bounds.
    EXPECT_EQ(bank->superview()->subviews().front(), bank) << "bottom-most";
    EXPECT_EQ(bank->frame(), bank->superview()->bounds());
}

// Each case breaks one condition of automatic login; none may send a login request, log the
// context in or leave the logged-in look.
TEST_F(HomeViewControllerTest, AutomaticLoginNeedsEverythingStored)
{
    struct Case {
        const char* name;
        bool autoLogin;
        bool fullLogin;
        const char* phone;
        const char* password;
    } cases[] = {
        // Nothing stores an empty password over a stored one: this case comes first.
        { "no password", true, true, kPhone, "" },
        { "no automatic login", false, true, kPhone, kPassword },
        { "last login by SMS random password", true, false, kPhone, kPassword },
        { "no phone", true, true, "", kPassword },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores the case's phone and password, then overrides the automatic-login and full-login
        // flags before the relaunch reads them.
        storeReturningUser(c.phone, c.password);
        auto context = ZAVContext::sharedContext();
        context->setAutoLogin(c.autoLogin);
        context->setIsFullLogin(c.fullLogin);
        relaunch();
        runFor(1);
        EXPECT_EQ(requestCount("login"), 0u);
        EXPECT_FALSE(context->isLogined());
        expectLoggedOut();
    }
}

// Each case makes automatic login fail in its own way; dismissAlert returns the alert text, and
// the busy state must be cleared afterwards.
TEST_F(HomeViewControllerTest, RefusedAutomaticLoginAlertsAndStaysLoggedOut)
{
    struct Case {
        const char* name;
        std::optional<ScriptedReply> reply;
        const char* password;
        const char* message;
    } cases[] = {
        { "wrong password", std::nullopt, "Wrong123", "密码错误" },
        { "line billed by time", ScriptedReply::withStatus(266, "按时长计费"), kPassword, "您的手机上网按时长计费，暂不支持Kovaline功能。" },
        { "service unreachable", ScriptedReply::droppedConnection(), kPassword, "无法连接服务器" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The wrong-password case scripts nothing: the service itself refuses the stored Wrong123,
        // which differs from kPassword.
        if (c.reply)
            service_.scriptNext("login", *c.reply);
        storeReturningUser(kPhone, c.password);
        relaunch();
        EXPECT_EQ(dismissAlert(), c.message);
        EXPECT_FALSE(ZAVContext::sharedContext()->isLogined());
        EXPECT_FALSE(isBusy());
        expectLoggedOut();
    }
}

// A tip shows on the first appearance after a login and not again within that login; the context
// flags end up set even in cases where no tip was shown.
TEST_F(HomeViewControllerTest, TipsOfALoginShowOnce)
{
    struct Case {
        const char* name;
        bool rule;
        double transTotal;
        std::vector<std::string> tips;
    } cases[] = {
        { "no gift, no transfer", false, 0, {} },
        { "transfer flag without an amount", false, -1, {} },
        { "gift and transfer", true, 50 * 1024,
            { "恭喜您，获得春节活动赠送的流量10MB，已存入您的银行！", "上月剩余50MB流量已经帮您存入银行" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // loginReply takes the service's own login info for kPhone with a known session, and the
        // case changes only the gift and transfer fields.
        service_.scriptNext("login", loginReply([&c](nlohmann::json& info) {
            info["rule_flag"] = c.rule ? "1" : "0";
            info["rule_name"] = "春节活动";
            info["value"] = "10240";
            // The -1 case sets trans_flag to "1" but std::max clamps trans_total to 0, sent as
            // "0.000000"; the gift case sends "51200.000000" (50 × 1024).
            info["trans_flag"] = c.transTotal != 0 ? "1" : "0";
            info["trans_total"] = std::to_string(std::max(0.0, c.transTotal));
        }));
        storeReturningUser();
        ASSERT_TRUE(waitForDataAfter([this] { relaunch(); }));
        runFor(1);

        std::vector<std::string> shown;
        // Each tip is read, then closed; the size guard stops after three reads so a tip that
        // never closes cannot loop forever.
        while (screen_.find("lblTips")) {
            shown.push_back(labelText("lblTips"));
            ASSERT_TRUE(screen_.tap("btnClose"));
            runFor(1);
            if (shown.size() > 2)
                break;
        }
        // The last-month tip lies over the gift tip, so it is read first.
        std::reverse(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.tips);
        EXPECT_TRUE(ZAVContext::sharedContext()->hasShowRule());
        EXPECT_TRUE(ZAVContext::sharedContext()->hasShowLastMonth());

        // Another appearance in the same login shows none again.
        ASSERT_TRUE(waitForDataAfter([this] {
            // Leaving for tab 1 and coming back reloads the data, which waitForDataAfter waits for
            // before the check that no tip returns.
            ASSERT_TRUE(screen_.tap("tab:1"));
            ASSERT_TRUE(screen_.tap("tab:0"));
        }));
        runFor(1);
        EXPECT_FALSE(screen_.find("lblTips"));
        // Logging out and closing presented scenes resets the shared state so the next case logs
        // in afresh.
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
    }
}

TEST_F(HomeViewControllerTest, DataPerDayAndLowLooksFollowTheReplies)
{
    struct Case {
        const char* name;
        long long date;
        double bankKb;
        const char* perDay;
        bool bankLow;
    } cases[] = {
        // 30-day November: 16 days left on the 15th.
        { "middle of a month", 20261115, 102400, "51.5MB", false },
        { "last day of the month", 20261130, 102399.9, "824MB", true },
        { "first of a 31-day month", 20261201, 0, "26.58MB", true },
        { "no date", 0, 204800, "--", false },
    };
    // Per day is usable data over the days left, today included: 824 / 16 = 51.5 on 15 November,
    // 824 / 1 on the 30th, 824 / 31 ≈ 26.58 on 1 December; a date of 0 shows "--". The cases put
    // the bank's low edge at 102400 KB: exactly that is not low, 102399.9 and 0 are.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service_.scriptNext("get_flowbank", bankReply(c.date, c.bankKb));
        storeReturningUser();
        ASSERT_TRUE(waitForDataAfter([this] { relaunch(); }));
        runUntilIdle();
        EXPECT_EQ(labelText("lblDataPerDay"), c.perDay);
        // The figure follows its title on screen.
        auto line = fmt::format("text \"剩余每天可用\"\n  text \"{}\" #lblDataPerDay", c.perDay);
        EXPECT_NE(screen_.describe().find(line), std::string::npos) << screen_.describe();
        EXPECT_EQ(home()->bankView()->isLow(), c.bankLow);
        // The usable data is 843776 KB in every case, so the data gauge keeps its small
        // background; kUsableKb is printed only when the check fails.
        EXPECT_EQ(home()->dataView()->outlets().imgBg.lock()->image()->name(), "icon_data_small") << kUsableKb;
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
    }
}

TEST_F(HomeViewControllerTest, FailedDataRequestsShowTheReplyAndKeepTheTotals)
{
    storeReturningUser();
    ASSERT_TRUE(waitForDataAfter([this] { relaunch(); }));
    // Emptying the bank in the context before the failing refresh shows that the total label keeps
    // its earlier 400MB text rather than being redrawn from the context.
    ZAVContext::sharedContext()->setUserBank(nullptr);
    service_.scriptNext("get_flowbank", ScriptedReply::withHttpStatus(500));
    // shortMessageAfter gives "none" when no short message appears, so any other text means the
    // failure was reported.
    EXPECT_NE(shortMessageAfter([this] {
        screen_.tap("tab:1");
        screen_.tap("tab:0");
    }), "none");
    EXPECT_EQ(screen_.find<SURichTextView>("lblTotalData")->text(), kBankTotal);
}

// The carousel as a finger works it: a drag of one item width to the left brings the next item
// to the centre, a tap on the centre item selects it.
class HomeCarouselTest : public HomeViewControllerTest {
protected:
    std::shared_ptr<Carousel> carousel() const { return screen_.find<Carousel>("crlActions"); }

    // The icon image of the item at the carousel's centre.
    std::string centredIcon() const
    {
        // Finds the icon by its tag inside the centred item; a missing icon view or image gives an
        // empty string.
        auto icon = std::dynamic_pointer_cast<UIImageView>(carousel()->itemViewAtIndex(carousel()->currentItemIndex())->viewWithTag(HomeViewController::kIconTag));
        return icon && icon->image() ? icon->image()->name().value_or("") : std::string();
    }

    void tapCentre() { ASSERT_TRUE(screen_.tap("crlActions")); }
};

TEST_F(HomeCarouselTest, CentredActionShowsItsHighlightedIconAndDescription)
{
    auto actions = carousel();
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->numberOfItems(), 6);
    // The carousel starts centred on kFirstCentredAction, before any drag.
    EXPECT_EQ(actions->currentItemIndex(), HomeViewController::kFirstCentredAction);
    struct Case {
        long index;
        const char* icon;
        const char* desc;
        const char* name;
    } cases[] = {
        { 2, "icon_action_9_hi", "土豪点这里", "流量红包" },
        { 3, "icon_action_5_hi", "查看好友列表", "我的好友" },
        { 5, "icon_action_6_hi", "修改一切密码", "密码设置" },
        { 0, "icon_action_3_hi", "银行转流量到可用流量", "取流量" },
        { 1, "icon_action_4_hi", "将流量赠予好友", "送流量" },
        { 4, "icon_action_1_hi", "查询流量记录", "流量记录" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // centreAction drags until the case's index is centred; the cases move back and forth
        // across the six items.
        centreAction(c.index);
        EXPECT_EQ(centredIcon(), c.icon);
        EXPECT_EQ(labelText("lblActionDesc"), c.desc);
        // The screen text names the centred action.
        auto line = fmt::format("carousel item {} of 6 \"{}\" #crlActions", c.index + 1, c.name);
        EXPECT_NE(screen_.describe().find(line), std::string::npos) << line << "\n" << screen_.describe();
        // Neighbours show their plain icons, at 0.8 of the size one item away, placed 1.4 items
        // apart times their scale.
        if (auto next = actions->itemViewAtIndex(c.index + 1)) {
            auto icon = std::dynamic_pointer_cast<UIImageView>(next->viewWithTag(HomeViewController::kIconTag));
            EXPECT_EQ(icon->image()->name()->find("_hi"), std::string::npos);
            // The neighbour's centre plus its transform shift lies 0.8 × 1.4 = 1.12 item widths
            // right of the carousel's middle.
            EXPECT_NEAR(next->center().x + next->transform().tx - actions->bounds().size.width / 2,
                0.8 * 1.4 * actions->itemWidth(), 1e-9);
            EXPECT_NEAR(next->frame().size.width, 0.8 * actions->itemWidth(), 1e-9);
        }
    }
}

TEST_F(HomeCarouselTest, EachActionOpensItsSceneWhereTheLoginAllows)
{
    // None sets no login; PageFlowOnly logs in without the login flag; Full sets hasLogin and logs
    // in.
    enum class Login { None, PageFlowOnly, Full };
    struct Case {
        long index;
        Login login;
        const char* scene;
        size_t tab;
    } cases[] = {
        { 0, Login::Full, "DrawDataViewController", 0 },
        { 1, Login::Full, "SendListAllViewController", 0 },
        { 2, Login::Full, "DataGiftViewController", 0 },
        { 3, Login::Full, "FriendsViewController", 0 },
        { 4, Login::Full, "DataRecordViewController", 0 },
        { 5, Login::Full, "ChangePwdViewController", 3 },
        { 4, Login::PageFlowOnly, "DataRecordViewController", 0 },
        { 0, Login::PageFlowOnly, "LoginViewController", 0 },
        { 5, Login::PageFlowOnly, "LoginViewController", 0 },
        { 4, Login::None, "LoginViewController", 0 },
        { 2, Login::None, "LoginViewController", 0 },
    };
    // With PageFlowOnly only the records action (4) opens its own scene, the others tried show the
    // login scene, and with no login every tested action does; the password action switches to tab
    // 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.scene);
        ZAVContext::sharedContext()->setHasLogin(c.login == Login::Full);
        if (c.login == Login::Full)
            logIn();
        if (c.login == Login::PageFlowOnly)
            logInWithoutTheLoginFlag();
        centreAction(c.index);
        tapCentre();
        runFor(1);
        EXPECT_EQ(visibleScene(), c.scene);
        auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
        EXPECT_EQ(tabs->selectedIndex(), c.tab);
        // The login scene is presented over the tabs and must be closed before logging out.
        if (c.scene == std::string("LoginViewController"))
            closePresented();
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
        // The password scene was pushed on tab 3's stack, so that stack goes back to its root for
        // the next case.
        tabs->getNavigationControllerByIndex(3)->popToRootViewControllerAnimated(false);
    }
}

TEST_F(HomeCarouselTest, GaugeTapsOpenTheirTabsOnceLoggedIn)
{
    struct Case {
        const char* gauge;
        bool loggedIn;
        size_t tab;
    } cases[] = {
        { "viewBank", false, 0 },
        { "viewData", false, 0 },
        { "viewBank", true, 1 },
        { "viewData", true, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gauge << " " << c.loggedIn);
        if (c.loggedIn)
            logIn();
        ASSERT_TRUE(screen_.tap(c.gauge));
        runFor(1);
        auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
        // Logged in, the bank gauge selects tab 1 and the data gauge tab 2; logged out, the tab
        // stays 0 and the login scene shows instead.
        EXPECT_EQ(tabs->selectedIndex(), c.tab);
        EXPECT_EQ(visibleScene() == "LoginViewController", !c.loggedIn);
        if (!c.loggedIn)
            closePresented();
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
    }
}

}
}
