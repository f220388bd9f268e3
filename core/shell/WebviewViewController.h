#pragma once

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIWebView.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>
#include <optional>
#include <string>

// A web page on its own screen: a given address, or else the terms and conditions page of the
// resources. Back goes back in the page's history first, then leaves the screen; the screen
// takes the page's own title.
class WebviewViewController : public SUBaseViewController, public UIWebViewDelegate {
public:
    static constexpr double kTimeoutSeconds = 300;

    struct Outlets {
        std::weak_ptr<UIWebView> webview;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;
    // Keeps both; once the view is loaded, titles the screen and loads the address.
    void setUrl(const std::optional<std::string>& url, const std::optional<std::string>& title);
    void backWasClicked();
    void webViewDidFinishLoad(UIWebView& webView) override;

private:
    void loadTermsPage();

    std::optional<std::string> orgUrl_;
    std::optional<std::string> orgTitle_;
    Outlets outlets_;
};
