#pragma once

#include "account/PasswordViewController.h"
#include "bank/BankNewViewController.h"
#include "core/model/ServiceAddress.h"
#include "core/model/ZAVFlowBank.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/automation/Screen.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/kits/Carousel.h"
#include "platform/kits/ShortMessageView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "redpacket/ZAVRedService.h"
#include "service/lib/ServiceDigest.h"
#include "service/lib/StandInService.h"
#include "shared_utils/ui/SUBaseTextRichView.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"
#include "tests/support/ApplicationTest.h"
#include "tests/support/PagedTable.h"
#include "tests/support/TestScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovaline {

// A screen test: the application's main scene in a key window, talking to the stand-in service
// started in this process, on virtual time. A test logs in as a subscriber and works the screens
// as a person does, through `screen_`, reading what the service received through `service_`.
// The helpers that several screens' tests need live here once: the tabs, the bank the service
// holds, the trade-password popup, segments, rows and paged tables, the end of a case. A fixture
// of one area (bank, red packets, grabs) derives from this class and adds only its own.
//
//     logIn();
//     openBankTab();
//     ASSERT_TRUE(screen_.tap("btnDrawData"));
//     EXPECT_EQ(dismissAlert(), "...");
class ScreenTest : public ApplicationTest {
protected:
    static constexpr const char* kPhone = "13300000001";
    static constexpr const char* kPassword = "Kova2026";
    // An operator number nobody registered, and a number of another operator.
    static constexpr const char* kUnregisteredPhone = "13300000099";
    static constexpr const char* kForeignPhone = "13900000001";
    // The trade password of the subscriber of `kPhone`.
    static constexpr const char* kTradePassword = "135790";
    // Rounds of replies that may bring further requests before the screens settle.
    static constexpr int kMaxSettleRounds = 10;

    void SetUp() override
    {
        ApplicationTest::SetUp();
        ASSERT_TRUE(service_.start());
        ServiceAddress::setBaseUrl(service_.baseUrl());
        launch();
    }

    void TearDown() override
    {
        service_.stop();
        window_.reset();
        ApplicationTest::TearDown();
    }

    // Logs in on the login screen as the user does (the home tab's login button, or the login
    // screen already shown) and leaves the gesture set-up the login goes on to. The packets
    // waiting for the user bring the grab popup over the tabs after the login's red-packet
    // check, which the user closes with its close button.
    void logIn(const std::string& phone = kPhone, const std::string& password = kPassword)
    {
        auto checked = ZAVRedService::sharedService()->redPapers();
        openLogin();
        submitLogin(phone, password);
        finishLogin(checked);
    }
    // The same with the SMS random password the login screen asks the service to send: a login
    // that is not full.
    void logInWithRandomPassword(const std::string& phone = kPhone)
    {
        auto checked = ZAVRedService::sharedService()->redPapers();
        openLogin();
        ASSERT_TRUE(screen_.tap("btnRamdom"));
        screen_.clearText("tfUsername");
        screen_.type("tfUsername", phone);
        ASSERT_EQ(shortMessageAfter([this] { EXPECT_TRUE(screen_.tap("btnVCode")); }), "发送成功");
        auto random = service_.withState([&](ServiceState& state) { return state.randomPassword(phone); });
        ASSERT_TRUE(random);
        submitLogin("", *random);
        finishLogin(checked);
    }

    // A user logged in whose persisted login flag is not set, as a registration leaves it (only
    // the login screen and the automatic login set the flag).
    void logInWithoutTheLoginFlag()
    {
        logIn();
        ZAVContext::sharedContext()->setHasLogin(false);
    }

    // What an earlier run with a login by user password left stored.
    void storeReturningUser(const std::string& phone = kPhone, const std::string& password = kPassword)
    {
        auto context = ZAVContext::sharedContext();
        context->setLoginPhone(phone);
        context->setLoginPwd(password);
        context->setIsFullLogin(true);
        context->setAutoLogin(true);
    }

    // The main scene of a new run in a new key window; the user of the run before is gone.
    void relaunch()
    {
        ZAVContext::sharedContext()->setUser(nullptr);
        launch();
    }

    // Adds a subscriber to the service; without a trade password unless one is given.
    void addSubscriber(const std::string& phone, const std::string& password, const std::string& tradePassword = "")
    {
        Subscriber subscriber;
        subscriber.phone = phone;
        subscriber.passwordDigest = ServiceDigest::md5(password);
        if (!tradePassword.empty())
            subscriber.tradePasswordDigest = ServiceDigest::md5(tradePassword);
        subscriber.nickname = "新用户";
        service_.withState([&](ServiceState& state) { state.addSubscriber(subscriber); });
    }

    // The login screen as the user reaches it: the home screen's login button; for a user logged
    // in, the logout that ends a session, which shows it; nothing when it is on top already.
    void openLogin()
    {
        if (visibleScene() == "LoginViewController")
            return;
        if (ZAVContext::sharedContext()->isLogined()) {
            logOut();
            return;
        }
        if (!shows("btnLogin"))
            showTab(0);
        ASSERT_TRUE(screen_.tap("btnLogin"));
        runFor(1);
        ASSERT_EQ(visibleScene(), "LoginViewController");
    }

    // The login screen over the session of a user logged in by random password, as the bank's
    // draw button shows it after the page flow's warning.
    void openLoginOverSession()
    {
        showTab(1);
        ASSERT_TRUE(waitFor([&] { return shows("btnDrawData"); }, "the draw button"));
        ASSERT_TRUE(screen_.tap("btnDrawData"));
        EXPECT_EQ(dismissAlert(), "请使用用户密码重新登录");
        ASSERT_EQ(visibleScene(), "LoginViewController");
    }

    // Ends the session as the page flow does when the service ends it: the user is logged out
    // and the login screen shows over the home tab.
    void logOut()
    {
        closePresented();
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        runFor(1);
    }

    // The tab at its root, whatever was over it closed, as the tab bar is tapped.
    void showTab(int index)
    {
        closePresented();
        auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
        tabs->getNavigationControllerByIndex(index)->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(screen_.tap("tab:" + std::to_string(index)));
        runFor(1);
    }

    // Fills the login form afresh (an empty phone leaves a fixed phone as it is) and taps the
    // login button; waits until the reply has been handled.
    void submitLogin(const std::string& phone, const std::string& password)
    {
        if (!phone.empty())
            screen_.clearText("tfUsername");
        screen_.clearText("tfPwd");
        screen_.type("tfUsername", phone);
        screen_.type("tfPwd", password);
        ASSERT_TRUE(screen_.tap("btnLogin"));
        ASSERT_TRUE(waitFor([this] { return !isBusy(); }, "the login's reply"));
        runFor(1);
    }

    // Takes every tab back to its root, logs the user out and closes the login screen the logout
    // shows, as the end of a case.
    void endCase()
    {
        auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
        for (int tab = 0; tab < kTabCount; ++tab)
            tabs->getNavigationControllerByIndex(tab)->popToRootViewControllerAnimated(false);
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
    }

    // The scenes of the visible screen's navigation stack, bottom first.
    std::vector<std::string> stackScenes() const
    {
        std::vector<std::string> scenes;
        for (const auto& controller : screen_.visibleController()->navigationController()->viewControllers())
            scenes.push_back(controller->sceneIdentifier());
        return scenes;
    }

    // Taps a segment of the segmented control with the identifier, in its middle.
    void tapSegment(const std::string& identifier, long index)
    {
        auto segments = screen_.find<UISegmentedControl>(identifier);
        ASSERT_TRUE(segments);
        CGSize size = segments->bounds().size;
        CGFloat width = size.width / static_cast<CGFloat>(segments->numberOfSegments());
        ASSERT_TRUE(screen_.tap(identifier, CGPointMake(width * (static_cast<CGFloat>(index) + 0.5), size.height / 2)));
        runUntilIdle();
    }

    // The row of the screen's one-section table; empty past its last row.
    FoundView<UITableViewCell> rowCell(long row) const
    {
        return screen_.find<UITableViewCell>("row:0." + std::to_string(row));
    }
    // What each row of the screen's one-section table shows, as `read` reads it, top to bottom.
    template <class Row>
    std::vector<Row> readRows(const std::function<Row(UITableViewCell&)>& read) const
    {
        std::vector<Row> shown;
        for (long index = 0; auto cell = rowCell(index); ++index)
            shown.push_back(read(*cell));
        return shown;
    }
    // Taps the row where its subview with the tag lies, as a finger lands on its button.
    void tapInRow(long row, long tag)
    {
        auto cell = rowCell(row);
        ASSERT_TRUE(cell);
        auto button = cell->viewWithTag(tag);
        ASSERT_TRUE(button);
        CGRect frame = button->convertRectToView(button->bounds(), cell.get());
        ASSERT_TRUE(screen_.tap("row:0." + std::to_string(row), CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame))));
        runFor(1);
    }

    // Drags the home screen's action carousel item by item until the action is at its centre.
    void centreAction(long index)
    {
        auto actions = screen_.find<Carousel>("crlActions");
        ASSERT_TRUE(actions);
        while (actions->currentItemIndex() != index) {
            CGFloat middle = actions->bounds().size.width / 2;
            CGFloat step = actions->currentItemIndex() < index ? -actions->itemWidth() : actions->itemWidth();
            CGFloat y = actions->bounds().size.height / 2;
            ASSERT_TRUE(screen_.drag("crlActions", { CGPointMake(middle, y), CGPointMake(middle + step, y) }));
        }
    }

    // An entry of a subscriber's bank in the service, valid through 2027.
    static BankEntry entry(const char* type, long long kb, bool giftable = true)
    {
        return { type, kb, 20260101, 20271231, giftable };
    }

    // The subscriber's bank in the service from now on.
    void setBank(std::vector<BankEntry> entries, const std::string& phone = kPhone)
    {
        service_.withState([&](ServiceState& state) { state.ledger().account(phone).bank = std::move(entries); });
    }

    // Taps the bank tab and waits for the bank its summary asked for when it first loaded.
    void openBankTab()
    {
        ASSERT_TRUE(screen_.tap("tab:1"));
        settle();
        auto bank = visible<BankNewViewController>();
        ASSERT_TRUE(bank && bank->bank());
        runFor(1);
    }

    // Sets the user's bank and shows the bank summary with that bank loaded: the user logs in
    // when needed, screens over the summary are taken off, and the summary loads or reloads.
    void showBank(std::vector<BankEntry> entries)
    {
        setBank(std::move(entries));
        if (!ZAVContext::sharedContext()->user())
            logIn();
        while (screen_.visibleController() && !visible<BankNewViewController>()
            && screen_.visibleController()->navigationController()
            && screen_.visibleController()->navigationController()->viewControllers().size() > 1)
            popVisible();
        auto bank = visible<BankNewViewController>();
        if (!bank) {
            openBankTab();
            return;
        }
        auto before = bank->bank();
        ASSERT_TRUE(screen_.tap("btnRefresh"));
        ASSERT_TRUE(waitFor([&] { return bank->bank() != before; }, "the refreshed bank"));
        runFor(1);
    }

    // The total of the type in the bank the application holds; -1 without one.
    double heldTotal(const std::shared_ptr<ZAVFlowType>& type) const
    {
        auto bank = ZAVContext::sharedContext()->userBank();
        if (!bank)
            return -1;
        const double totals[] = { bank->totalBdll(), bank->totalGnll(), bank->totalGjll(), bank->totalGnhmll(),
            bank->totalDx(), bank->totalYy(), bank->totalBdhmll() };
        auto index = ZAVFlowType::indexInAllFlowTypes(type);
        return index ? totals[*index] : -1;
    }

    // The trade-password popup over the visible screen; nil when none.
    std::shared_ptr<PasswordViewController> popup() const
    {
        auto controller = screen_.visibleController();
        auto navigation = controller ? controller->navigationController() : nullptr;
        if (!navigation)
            return nullptr;
        auto popups = SUPopupViewController::popupViewControllers(*navigation);
        return popups.empty() ? nullptr : std::dynamic_pointer_cast<PasswordViewController>(popups.back());
    }

    // Types the digits in the popup and confirms them; waits until the endpoint's reply has been
    // handled, and what it asked for after.
    void confirmPassword(const std::string& digits, const std::string& endpoint)
    {
        size_t before = requestCount(endpoint);
        auto owner = screen_.visibleController();
        ASSERT_TRUE(popup());
        ASSERT_TRUE(screen_.clearText("tfRealPwd"));
        ASSERT_TRUE(screen_.type("tfRealPwd", digits));
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(SUProcessView::isShowingProgressView(*owner));
        ASSERT_TRUE(waitFor([&] { return requestCount(endpoint) > before && !SUProcessView::isShowingProgressView(*owner); },
            "the reply of " + endpoint));
        runFor(1);
        settle();
    }

    // Types the digits and taps confirm twice before the service's reply, held back a moment,
    // lands: an impatient finger. Waits until the reply has been handled.
    void confirmTwice(const std::string& digits, const std::string& endpoint)
    {
        constexpr double kSlowReplySeconds = 0.3;
        auto owner = screen_.visibleController();
        ASSERT_TRUE(popup());
        service_.scriptNext(endpoint, ScriptedReply::afterDelay(kSlowReplySeconds));
        ASSERT_TRUE(screen_.type("tfRealPwd", digits));
        ASSERT_TRUE(screen_.tap("btnSure"));
        runUntilIdle();
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(waitFor([&] { return requestCount(endpoint) > 0 && !SUProcessView::isShowingProgressView(*owner); },
            "the reply of " + endpoint));
        runFor(1);
    }

    // Taps the submit button. With an expected alert: the popup stays away, the alert shows the
    // text under the title and is closed, and so is the type sheet a missing type leaves under
    // it. Without: no alert, the popup shows and is cancelled.
    void submitExpecting(const std::string& button, const char* alert, const std::optional<std::string>& title)
    {
        ASSERT_TRUE(screen_.tap(button));
        runFor(1);
        if (!alert) {
            EXPECT_FALSE(screen_.alert());
            ASSERT_TRUE(popup());
            ASSERT_TRUE(screen_.tap("btnCancel"));
            runFor(1);
            return;
        }
        EXPECT_FALSE(popup());
        auto shown = screen_.alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->kind, AlertReading::Kind::Alert);
        EXPECT_EQ(shown->message, alert);
        EXPECT_EQ(shown->title, title);
        ASSERT_TRUE(screen_.tapAlertButton(0));
        if (auto sheet = screen_.alert()) {
            EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "取消" }));
            ASSERT_TRUE(screen_.tapAlertButton(0));
        }
    }

    // Runs the loop until the condition holds, the replies of the service included; when it has
    // not held within the hang guard, fails the test at the caller's line, naming what was awaited.
    bool waitFor(const std::function<bool()>& condition, std::string_view awaited = {},
        const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        bool met = runUntil(condition, awaited, file, line);
        runUntilIdle();
        return met;
    }

    // Runs the loop until no reply is in flight and nothing posted is left: what the screens
    // asked for on their appearance has been answered.
    void settle()
    {
        auto& loop = NSRunLoop::mainRunLoop();
        for (int round = 0; round < kMaxSettleRounds && loop.hasOutsideWork(); ++round)
            waitFor([&] { return !loop.hasOutsideWork(); }, "the replies in flight");
        runUntilIdle();
    }

    // Whether the visible screen shows its busy state (a request in flight).
    bool isBusy() const { return screen_.describe().find("\n  busy") != std::string::npos; }

    // The scene identifier of the controller on top; empty when none.
    std::string visibleScene() const
    {
        auto controller = screen_.visibleController();
        return controller ? controller->sceneIdentifier() : std::string();
    }
    // The controller on top as a Controller; nullptr when it is another.
    template <class Controller>
    std::shared_ptr<Controller> visible() const
    {
        return std::dynamic_pointer_cast<Controller>(screen_.visibleController());
    }

    // Closes whatever is presented over the tab controller, as the end of a case.
    void closePresented()
    {
        ZAVPageFlow::sharedPageflow()->tabController()->dismissViewControllerAnimated(false);
        runFor(1);
    }
    // Takes the screen on top off its navigation stack, as the end of a case.
    void popVisible()
    {
        screen_.visibleController()->navigationController()->popViewControllerAnimated(false);
        runFor(1);
    }

    bool waitForAlert()
    {
        return waitFor([this] { return screen_.alert().has_value(); }, "an alert");
    }
    // Waits for an alert, reads its message and closes it with its first button; "none" when
    // no alert came.
    std::string dismissAlert()
    {
        if (!waitForAlert())
            return "none";
        auto message = screen_.alert()->message.value_or("");
        screen_.tapAlertButton(0);
        runUntilIdle();
        return message;
    }

    // The short messages on screen, oldest first.
    std::vector<std::shared_ptr<ShortMessageView>> shortMessages() const
    {
        std::vector<std::shared_ptr<ShortMessageView>> found;
        if (auto window = UIApplication::sharedApplication()->keyWindow())
            collectShortMessages(*window, found);
        return found;
    }
    // Runs the action and waits for the short message it brings; its text, or "none".
    std::string shortMessageAfter(const std::function<void()>& action)
    {
        auto before = shortMessages();
        action();
        std::shared_ptr<ShortMessageView> added;
        waitFor(
            [&] {
                for (const auto& message : shortMessages()) {
                    if (std::find(before.begin(), before.end(), message) == before.end())
                        added = message;
                }
                return added != nullptr;
            },
            "a short message");
        return added ? added->label()->text().value_or("") : "none";
    }

    // Runs the action, which waits for what it brings; the text of the short message it showed,
    // or "none".
    std::string shortMessageOf(const std::function<void()>& action)
    {
        auto before = shortMessages();
        action();
        auto after = shortMessages();
        return after.size() > before.size() ? after.back()->label()->text().value_or("") : "none";
    }

    // Whether a view with the identifier is on screen.
    bool shows(const std::string& identifier) const { return screen_.find(identifier) != nullptr; }
    // The text of a text field on screen.
    std::string text(const std::string& identifier) const { return screen_.find<UITextField>(identifier)->text(); }
    // The text a label with the identifier shows on screen; empty when none.
    std::string labelText(const std::string& identifier) const
    {
        auto label = screen_.find<UILabel>(identifier);
        return label ? label->text().value_or("") : std::string();
    }

    // The list table on screen, paged through as a user does.
    std::shared_ptr<UITableView> table() const { return paged_.table(); }
    long rows() const { return paged_.rows(); }
    bool hasFooter() const { return paged_.hasFooter(); }
    bool isLoading() const { return paged_.isLoading(); }
    void loadMore() { paged_.loadMore(); }
    void scrollToTop() { paged_.scrollToTop(); }
    void pullDown() { paged_.pullDown(); }
    // Waits until the table shows the rows and nothing is loading.
    bool waitForRows(long count)
    {
        return waitFor([&] { return rows() == count && !isLoading(); }, std::to_string(count) + " rows loaded");
    }
    // The text of the cell's label or rich text with the tag; "none" without one.
    std::string cellText(long row, long tag) const
    {
        auto cell = table()->cellForRowAtIndexPath({ 0, row });
        auto view = cell ? cell->viewWithTag(tag) : nullptr;
        if (auto label = std::dynamic_pointer_cast<UILabel>(view))
            return label->text().value_or("");
        if (auto rich = std::dynamic_pointer_cast<SUBaseTextRichView>(view))
            return rich->text().value_or("");
        return "none";
    }
    // The text of a rich-text view on screen; empty when none is in view.
    std::string richText(const std::string& identifier) const
    {
        auto rich = screen_.find<SUBaseTextRichView>(identifier);
        return rich ? rich->text().value_or("") : std::string();
    }

    // Taps the screen's code button, which must tell "发送成功", and reads the code the service
    // sent to the phone, as the user reads the message.
    std::string smsCode(const std::string& phone)
    {
        EXPECT_EQ(shortMessageAfter([this] { EXPECT_TRUE(screen_.tap("btnVCode")); }), "发送成功");
        return service_.withState([&](ServiceState& state) { return state.smsCode(phone).value_or(""); });
    }

    std::vector<ServiceRequest> requestsTo(const std::string& endpoint) const { return service_.requestsTo(endpoint); }
    // The number of requests the service received for the endpoint.
    size_t requestCount(const std::string& endpoint) const { return requestsTo(endpoint).size(); }
    // The last request the service received for the endpoint; an empty one when none.
    ServiceRequest lastRequest(const std::string& endpoint) const
    {
        auto requests = requestsTo(endpoint);
        return requests.empty() ? ServiceRequest {} : requests.back();
    }

    // The main scene in a new key window, as a run of the application starts.
    void launch()
    {
        if (window_)
            window_->setHidden(true);
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->setRootViewController(UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController());
        window_->makeKeyAndVisible();
        runUntilIdle();
    }

    StandInService service_;
    std::shared_ptr<UIWindow> window_;
    // Whether a login leaves the grab popup its red-packet check brings on screen.
    bool leavesGrabPopup_ = false;
    TestScreen screen_;
    PagedTable paged_ { screen_ };

private:
    static constexpr int kTabCount = 4;

    // After a successful login: waits for the red-packet check it starts, skips the gesture
    // set-up and closes the grab popup the check may bring.
    void finishLogin(const std::shared_ptr<ZAVGetRedPaper>& checked)
    {
        ASSERT_TRUE(ZAVContext::sharedContext()->isLogined()) << visibleScene();
        ASSERT_TRUE(waitFor([&] { return ZAVRedService::sharedService()->redPapers() != checked; }, "the red-packet check"));
        if (shows("btnSkip")) {
            ASSERT_TRUE(screen_.tap("btnSkip"));
            runFor(1);
        }
        runUntilIdle();
        if (leavesGrabPopup_) {
            settle();
            return;
        }
        for (int tap = 0; tap < 3 && shows("btnClose"); ++tap) {
            screen_.tap("btnClose");
            runFor(1);
        }
        ASSERT_FALSE(shows("btnClose"));
        settle();
    }

    static void collectShortMessages(const UIView& view, std::vector<std::shared_ptr<ShortMessageView>>& found)
    {
        for (const auto& subview : view.subviews()) {
            if (auto message = std::dynamic_pointer_cast<ShortMessageView>(subview))
                found.push_back(message);
            collectShortMessages(*subview, found);
        }
    }
};

}
