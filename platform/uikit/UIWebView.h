#pragma once

#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIWebView;

enum class NSURLRequestCachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData };

// A request to load a web address.
struct NSURLRequest {
    std::string url;
    NSURLRequestCachePolicy cachePolicy = NSURLRequestCachePolicy::UseProtocolCachePolicy;
    double timeoutInterval = 60;
};

// Hears when a web view finished loading a page; every call is optional.
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;
    virtual void webViewDidFinishLoad(UIWebView&) { }
};

// A web view that renders nothing: it records every page it loads (an address or an HTML
// text), keeps the history to go back in, and answers the script "document.title" from the
// title element of an HTML page. Each load finishes on a later turn of the run loop.
class UIWebView : public UIView {
public:
    // One loaded page.
    struct Page {
        std::optional<NSURLRequest> request;
        std::optional<std::string> html;
        std::optional<std::string> baseURL;
        // The bytes of a page loaded as data, and their MIME type.
        std::optional<std::string> data;
        std::optional<std::string> MIMEType;
    };

    void loadRequest(const NSURLRequest& request);
    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL);
    void loadData(const std::string& data, const std::string& MIMEType, const std::string& textEncodingName,
        const std::optional<std::string>& baseURL);

    bool canGoBack() const { return history_.size() >= 2; }
    void goBack();
    // The page shown; nothing before the first load.
    std::optional<Page> currentPage() const;
    const std::vector<Page>& history() const { return history_; }

    // "document.title" gives the page's title text, any other script the empty text.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;

    std::weak_ptr<UIWebViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIWebViewDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    void show(Page page);
    void finishLoad();

    std::vector<Page> history_;
    std::weak_ptr<UIWebViewDelegate> delegate_;
};
