/*
 * Shows a given address, or else the bundled terms page, in a web view that the controller reaches
 * through a weak outlet. setUrl only stores the address and title until the view is loaded;
 * viewDidLoad then replays them, or loads the terms page when no address was set. The back button
 * steps back through the web view's history before it pops the controller. Each finished load
 * replaces the screen title with the page's document.title unless that title is blank.
 */
#include "core/shell/WebviewViewController.h"

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"
#include "shared_utils/log/SULog.h"

#include <fstream>
#include <sstream>

namespace {

constexpr const char* kBackImage = "icon_back";
constexpr const char* kTermsPage = "TermsAndConditions";
constexpr const char* kTermsType = "html";
constexpr const char* kTitleScript = "document.title";
constexpr int32_t kDebugLevel = 1;

// The text of the file; empty when it cannot be read.
std::string readText(const std::optional<std::string>& path)
{
    // No resource path, or a file that cannot be opened, gives empty text, so the web view loads
    // an empty page.
    if (!path)
        return {};
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}

void WebviewViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    setAutomaticallyAdjustsScrollViewInsets(false);
    navigationItem().setHidesBackButton(true, true);
    // The controller is both the button's target and the web view delegate; the lambda casts the
    // target back to call backWasClicked.
    auto self = sharedAs<WebviewViewController>();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::itemWithImage(UIImage::imageNamed(kBackImage),
        UIBarButtonItemStyle::Bordered, self, [](NSObject& target, UIBarButtonItem&) {
            static_cast<WebviewViewController&>(target).backWasClicked();
        }));
    // If the outlet has expired, no delegate is set and nothing below loads.
    if (auto webview = outlets_.webview.lock())
        webview->setDelegate(self);
    // An address given before the view loaded is applied now, because setUrl returned early at
    // that time.
    if (orgUrl_)
        setUrl(orgUrl_, orgTitle_);
    else
        loadTermsPage();
}

void WebviewViewController::setUrl(const std::optional<std::string>& url, const std::optional<std::string>& title)
{
    orgUrl_ = url;
    orgTitle_ = title;
    // Before the view exists, the values are only kept for viewDidLoad.
    if (!isViewLoaded())
        return;
    SULog::logLevel(kDebugLevel, "WebviewViewController (-[WebviewViewController setUrl:title:])", "orgUrl:{}", orgUrl_.value_or("(null)"));
    setTitle(orgTitle_);
    if (auto webview = outlets_.webview.lock()) {
        // A missing address becomes an empty URL string; the local cache is bypassed and the
        // request times out after kTimeoutSeconds, 300.
        webview->loadRequest({ .url = orgUrl_.value_or(""),
            .cachePolicy = NSURLRequestCachePolicy::ReloadIgnoringLocalCacheData,
            .timeoutInterval = kTimeoutSeconds });
    }
}

void WebviewViewController::backWasClicked()
{
    auto webview = outlets_.webview.lock();
    // Only when there is no page history left, or no web view, does back leave the screen.
    if (webview && webview->canGoBack()) {
        webview->goBack();
        return;
    }
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void WebviewViewController::webViewDidFinishLoad(UIWebView& webView)
{
    auto title = webView.stringByEvaluatingJavaScriptFromString(kTitleScript);
    // A blank title such as "  " keeps the title already shown.
    if (!SUStringCategory::trim(title).empty())
        setTitle(title);
}

void WebviewViewController::loadTermsPage()
{
    // The terms HTML is loaded with no base URL.
    auto html = readText(NSBundle::mainBundle()->pathForResource(kTermsPage, kTermsType));
    if (auto webview = outlets_.webview.lock())
        webview->loadHTMLString(html, std::nullopt);
}
