/*
 * Keeps loaded pages as a history stack: each load pushes a page, goBack pops one, and both tell
 * the delegate on a later turn of the main run loop. Only the document.title script gets an
 * answer, read from the current page's HTML.
 */
#include "platform/uikit/UIWebView.h"

#include "platform/foundation/NSRunLoop.h"

#include <regex>

namespace {

constexpr const char* kTitleScript = "document.title";

// The text of the page's first title element, with the entities a title commonly holds.
std::string titleOf(const std::string& html)
{
    // Case-insensitive and non-greedy across line breaks, so the match ends at the first closing
    // title tag.
    static const std::regex kTitle("<title[^>]*>([\\s\\S]*?)</title>", std::regex::icase);
    std::smatch match;
    if (!std::regex_search(html, match, kTitle))
        return {};
    std::string title = match[1].str();
    // &amp; is decoded last and each search resumes past the replacement, so "A &amp;lt; B"
    // becomes "A &lt; B", not "A < B".
    for (auto [entity, text] : { std::pair { "&lt;", "<" }, { "&gt;", ">" }, { "&quot;", "\"" }, { "&#39;", "'" }, { "&amp;", "&" } }) {
        for (size_t at = title.find(entity); at != std::string::npos; at = title.find(entity, at + 1))
            title.replace(at, std::string(entity).size(), text);
    }
    return title;
}

}

void UIWebView::loadRequest(const NSURLRequest& request)
{
    Page page;
    page.request = request;
    show(std::move(page));
}

void UIWebView::loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL)
{
    Page page;
    page.html = html;
    page.baseURL = baseURL;
    show(std::move(page));
}

void UIWebView::loadData(const std::string& data, const std::string& MIMEType, const std::string&,
    const std::optional<std::string>& baseURL)
{
    Page page;
    page.data = data;
    page.MIMEType = MIMEType;
    page.baseURL = baseURL;
    show(std::move(page));
}

void UIWebView::goBack()
{
    if (!canGoBack())
        return;
    // canGoBack needs two pages, so the current page is never popped; the delegate then hears of a
    // finished load again.
    history_.pop_back();
    finishLoad();
}

std::optional<UIWebView::Page> UIWebView::currentPage() const
{
    if (history_.empty())
        return std::nullopt;
    return history_.back();
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const
{
    // Pages loaded by request or as data have no HTML and answer the empty text.
    if (script != kTitleScript || history_.empty() || !history_.back().html)
        return {};
    return titleOf(*history_.back().html);
}

void UIWebView::show(Page page)
{
    history_.push_back(std::move(page));
    finishLoad();
}

void UIWebView::finishLoad()
{
    std::weak_ptr<UIWebView> weakSelf = std::static_pointer_cast<UIWebView>(sharedView());
    // View and delegate are both held weakly in the callback, so either one destroyed before the
    // run loop turn gets no call.
    NSRunLoop::mainRunLoop().post([weakSelf] {
        auto self = weakSelf.lock();
        auto delegate = self ? self->delegate_.lock() : nullptr;
        if (delegate)
            delegate->webViewDidFinishLoad(*self);
    });
}
