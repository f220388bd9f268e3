#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIViewController;

namespace kovaline {

// Where a share goes.
enum class ShareTarget { WeChatSession, WeChatTimeline, WeChatFavorite, YiXinSession, YiXinTimeline };
// A titled link with text and picture.
constexpr int kShareMediaNews = 2;

// A picture the kit loads from its address when it needs it.
struct ShareImage {
    std::string url;
};

// What one target posts.
struct ShareTargetContent {
    ShareTarget target = ShareTarget::WeChatSession;
    int mediaType = kShareMediaNews;
    std::string content;
    std::string title;
    std::string url;
    std::optional<ShareImage> thumbImage;
    std::optional<ShareImage> image;
};

struct ShareContent {
    std::string content;
    std::string defaultContent;
    ShareImage image;
    std::string title;
    std::string url;
    std::string description;
    int mediaType = kShareMediaNews;
    std::vector<ShareTargetContent> targets;
};

// The screen the sheet shows over, and on a tablet the popover's anchor and arrow.
struct ShareContainer {
    std::weak_ptr<UIViewController> presenter;
    int arrowDirection = 0;
};

// The kit's authorisation settings for the targets that need a sign-in.
struct ShareAuthOptions {
    bool autoAuth = true;
    bool allowCallback = false;
    std::vector<std::pair<int, std::vector<std::string>>> scopes;
    bool powerByHidden = true;
    std::vector<std::pair<int, std::string>> followAccounts;
    int viewStyle = 2;
};

// The kit's settings for its share sheet and edit screen.
struct ShareOptions {
    std::string title;
    bool qqButtonHidden = true;
    bool wxSessionButtonHidden = true;
    bool wxTimelineButtonHidden = true;
    bool showKeyboardOnAppear = false;
};

enum class ShareState { Begin = 0, Success = 1, Fail = 2, Cancel = 3 };

struct ShareError {
    int code = 0;
    std::string description;
};

// The outcome of a sheet: the target, the state, the error of a failure and whether it is the last report.
using ShareResult = std::function<void(ShareTarget target, ShareState state, const ShareError& error, bool end)>;

// One share sheet the kit was asked to show.
struct ShareSheet {
    ShareContainer container;
    ShareContent content;
    bool statusBarTips = true;
    ShareAuthOptions authOptions;
    ShareOptions shareOptions;
    ShareResult result;
};

// The social-sharing kit the application posts to WeChat and YiXin through. Headless: it keeps
// its registration and every sheet it was asked to show, and the person at the console, or a
// test, answers a sheet for the user:
//
//     SocialShareKit::showShareActionSheet(std::move(sheet));
//     SocialShareKit::answer(ShareState::Fail, { -22003, "未安装微信" });
//
// Answers reach the sheet's result callback on the main queue.
class SocialShareKit {
public:
    static void registerApp(const std::string& appKey);
    static void connectWeChat(const std::string& appId);
    // With the application secret, which the kit keeps to itself.
    static void connectWeChat(const std::string& appId, const std::string& appSecret);
    static void connectYiXin(const std::string& appId);
    static std::optional<std::string> appKey();
    static std::optional<std::string> weChatAppId();
    static std::optional<std::string> yiXinAppId();

    // The interface orientations the kit's own screens may turn to.
    static void setSupportedInterfaceOrientations(int mask);
    static std::optional<int> supportedInterfaceOrientations();

    // A URL that WeChat or YiXin hands back: the kit takes it when its scheme is the identifier
    // of a connected application. Every URL offered is kept, oldest first.
    static bool handleOpenURL(const std::string& url);
    static std::vector<std::string> openedURLs();

    static void showShareActionSheet(ShareSheet sheet);
    // Every sheet shown so far, oldest first.
    static std::vector<ShareSheet> sheets();
    // The oldest sheet not yet answered, which the next answer reaches; none when every sheet has its answer.
    static std::optional<ShareSheet> openSheet();
    // Reports the outcome of the oldest sheet not yet answered, to the WeChat chat target;
    // false when every sheet has its answer.
    static bool answer(ShareState state, ShareError error = {});
};

}
