/*
 * Tests WebviewViewController pushed onto a navigation stack in a key window. It covers what it
 * loads with and without an address, how page titles replace the screen title, and how its back
 * button walks web history before it leaves the screen. The back icon is registered in SetUp,
 * since the screen builds its back button from it. show() pushes without animation and drains the
 * queue, so the view is loaded and its first page has started before the checks.
 */
#include "core/shell/WebviewViewController.h"

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "resources/MainStoryboard.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The web screen pushed over a first screen of a navigation stack on screen.
class WebviewViewControllerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        UIImage::registerImageNamed("icon_back", CGSizeMake(22, 22));
        screen_ = UIViewController::create<WebviewViewController>();
        screen_->setViewBuilder(MainStoryboard::buildWebviewView);
        navigation_ = UINavigationController::createWithRootViewController(UIViewController::create());
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
    }

    void show()
    {
        navigation_->pushViewController(screen_, false);
        // The first load is started here; later loads also finish on a later turn, so tests drain
        // the queue again after each.
        runUntilIdle();
    }

    std::shared_ptr<WebviewViewController> screen_;
    std::shared_ptr<UINavigationController> navigation_;
    std::shared_ptr<UIWindow> window_;
};

TEST_F(WebviewViewControllerTest, WithoutAnAddressShowsTheTermsPageUnderItsOwnTitle)
{
    show();
    auto page = screen_->outlets().webview.lock()->currentPage();
    ASSERT_TRUE(page && page->html);
    EXPECT_NE(page->html->find("<title>"), std::string::npos);
    // The terms page is loaded as an HTML string with no base URL, not from a request.
    EXPECT_FALSE(page->baseURL);
    EXPECT_EQ(screen_->title(), "流量银行服务条款");
    EXPECT_FALSE(screen_->automaticallyAdjustsScrollViewInsets());
    // The system back button is hidden and replaced by a left item, so back can go through web
    // history first.
    EXPECT_TRUE(screen_->navigationItem().hidesBackButton());
    auto back = screen_->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->image()->name(), "icon_back");
    EXPECT_EQ(back->style(), UIBarButtonItemStyle::Bordered);
}

TEST_F(WebviewViewControllerTest, AnAddressGivenBeforeTheViewLoadsIsLoadedWithItsTitle)
{
    screen_->setUrl("http://127.0.0.1:9090/KOVAServer/app_flaunt.html", "活动");
    // The address is only stored until the view loads. The request is made on push.
    EXPECT_FALSE(screen_->isViewLoaded());
    show();
    auto page = screen_->outlets().webview.lock()->currentPage();
    ASSERT_TRUE(page && page->request);
    EXPECT_EQ(page->request->url, "http://127.0.0.1:9090/KOVAServer/app_flaunt.html");
    // The request skips the local cache and allows 300 seconds before it times out.
    EXPECT_EQ(page->request->cachePolicy, NSURLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(page->request->timeoutInterval, 300);
    EXPECT_EQ(screen_->title(), "活动") << "a page without a title keeps the screen's";
}

TEST_F(WebviewViewControllerTest, PageTitlesOfBlanksOnlyKeepTheScreenTitle)
{
    struct Case {
        const char* html;
        const char* title;
    } cases[] = {
        { "<html><head><title>规则 &amp; 说明</title></head></html>", "规则 & 说明" },
        { "<html><head><title> \t </title></head></html>", "活动" },
        { "<html><body>no title</body></html>", "活动" },
        { "<TITLE> 前后空格 </TITLE>", " 前后空格 " },
    };
    screen_->setUrl("http://example.invalid/", "活动");
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        // The title is reset before each case, so a case with no page title is checked against the
        // screen title and not against the previous case's result.
        screen_->setTitle("活动");
        screen_->outlets().webview.lock()->loadHTMLString(c.html, std::nullopt);
        EXPECT_EQ(screen_->title(), "活动") << "the load finishes on a later turn";
        runUntilIdle();
        EXPECT_EQ(screen_->title(), c.title);
    }
}

TEST_F(WebviewViewControllerTest, BackGoesBackInThePageThenLeavesTheScreen)
{
    show();
    auto webview = screen_->outlets().webview.lock();
    webview->loadHTMLString("<title>第二页</title>", std::nullopt);
    runUntilIdle();
    EXPECT_EQ(screen_->title(), "第二页");

    // The first tap goes back within the web view, to the terms page and its title. The screen
    // stays on top.
    screen_->navigationItem().leftBarButtonItem()->tap();
    runUntilIdle();
    EXPECT_EQ(webview->history().size(), 1u);
    EXPECT_EQ(screen_->title(), "流量银行服务条款");
    EXPECT_EQ(navigation_->topViewController(), screen_);

    // With no page history left, the next tap pops the screen.
    screen_->navigationItem().leftBarButtonItem()->tap();
    runFor(1);
    EXPECT_NE(navigation_->topViewController(), screen_);
}

}
}
