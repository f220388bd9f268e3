/*
 * Builds share content for a red packet or for the application and hands it to the sharing kit's
 * sheet. Both public methods make a text and a full link and pass them to share, which assembles
 * the content with its per-target variants, the authorization options and a result callback. The
 * callback goes through onResult: success logs the localized message, shows an alert and calls the
 * completion with true. Failure does the same with the error and false. Any other state returns
 * without an alert or a completion call.
 */
#include "core/shell/ShareUtils.h"

#include "core/api/ZAVApiUtil.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/NSBundle.h"
#include "platform/kits/SocialShareKit.h"
#include "platform/net/PercentEncoding.h"
#include "platform/uikit/UIAlertView.h"

#include <fmt/format.h>

#include <iostream>

using kovaline::ShareState;

namespace {

constexpr const char* kLogoPath = "images/app_logo.jpg";
constexpr const char* kPacketLinkPath = "redpacketh5controller?open&packetId=";
constexpr const char* kAppLinkPath = "app_flaunt.html";
constexpr const char* kPacketTextFormat = "我刚刚通过Kovaline分享了{}，带你上网带你飞！点击领取。。。";
constexpr const char* kAppText = "土豪送流量，随时用得爽！下载Kovaline，玩转你的流量！";
constexpr const char* kAlertTitle = "提示";
constexpr const char* kAlertButton = "知道了";
constexpr const char* kSucceededMessage = "分享成功";
constexpr const char* kFailedMessageFormat = "分享失败,错误码:{},错误描述:{}";
constexpr const char* kAuthScope = "follow_app_official_microblog";
constexpr int kAuthScopePlatform = 1;
constexpr int kFollowPlatforms[] = { 1, 2 };

std::string localized(const std::string& key)
{
    return NSBundle::mainBundle()->localizedStringForKey(key, "", "");
}

// The resource text with its integer and text places filled in that order; the filled values
// are never read as a format.
std::string filledFailureText(const std::string& format, int code, const std::string& description)
{
    auto text = format;
    auto codePlace = text.find("%d");
    if (codePlace != std::string::npos)
        text.replace(codePlace, 2, std::to_string(code));
    // E.g. "err %d %@" with code 12: the code lands at 4, so the search for the text place starts
    // at 6, past the inserted "12".
    auto afterCode = codePlace == std::string::npos ? 0 : codePlace + std::to_string(code).size();
    // The description goes in last, so any "%d" or "%@" inside it stays as written.
    auto textPlace = text.find("%@", afterCode);
    if (textPlace != std::string::npos)
        text.replace(textPlace, 2, description);
    return text;
}

kovaline::ShareContent content(const std::string& text, const std::string& link)
{
    // The logo is an address made full by ZAVApiUtil and serves as the shared image and as a
    // thumbnail below.
    kovaline::ShareImage image { ZAVApiUtil::genFullUrl(kLogoPath) };
    // The same text is passed in each of its text positions, and the targets are filled in below.
    kovaline::ShareContent made { text, text, image, text, link, text, kovaline::kShareMediaNews, {} };
    auto variant = [&](kovaline::ShareTarget target, std::optional<kovaline::ShareImage> thumb) {
        return kovaline::ShareTargetContent { target, kovaline::kShareMediaNews, text, text, link, thumb, image };
    };
    // The two WeChat session and timeline variants carry no thumbnail; WeChat favorite and both
    // YiXin targets carry the logo.
    made.targets = {
        variant(kovaline::ShareTarget::WeChatSession, std::nullopt),
        variant(kovaline::ShareTarget::WeChatTimeline, std::nullopt),
        variant(kovaline::ShareTarget::WeChatFavorite, image),
        variant(kovaline::ShareTarget::YiXinSession, image),
        variant(kovaline::ShareTarget::YiXinTimeline, image),
    };
    return made;
}

kovaline::ShareAuthOptions authOptions()
{
    kovaline::ShareAuthOptions options;
    options.scopes = { { kAuthScopePlatform, { kAuthScope } } };
    // A missing setting gives an empty account, and that one account is added for every platform
    // in kFollowPlatforms.
    auto account = kovaline::AppSettings::text("sharingKit", "followAccount").value_or("");
    for (int platform : kFollowPlatforms)
        options.followAccounts.emplace_back(platform, account);
    return options;
}

void showResultAlert(const std::string& message)
{
    UIAlertView::create(kAlertTitle, message, {}, kAlertButton)->show();
}

void onResult(ShareState state, const kovaline::ShareError& error, const ShareUtils::Completion& completion)
{
    if (state == ShareState::Success) {
        std::cout << localized("TEXT_ShARE_SUC") << std::endl;
        showResultAlert(kSucceededMessage);
        if (completion)
            completion(true);
        return;
    }
    // States other than Success and Fail, such as a cancel, show nothing and leave the completion
    // uncalled.
    if (state != ShareState::Fail)
        return;
    // The console line fills the localized resource through filledFailureText, while the alert
    // uses the fmt format with the code and description as arguments.
    std::cout << filledFailureText(localized("TEXT_ShARE_FAI"), error.code, error.description) << std::endl;
    showResultAlert(fmt::format(kFailedMessageFormat, error.code, error.description));
    if (completion)
        completion(false);
}

void share(const std::string& text, const std::string& link, const std::weak_ptr<UIViewController>& presenter,
    ShareUtils::Completion completion)
{
    kovaline::ShareSheet sheet;
    sheet.container.presenter = presenter;
    sheet.content = content(text, link);
    sheet.authOptions = authOptions();
    sheet.shareOptions.title = localized("TEXT_SHARE_TITLE");
    // The completion is captured by copy, so it lives as long as the sheet's callback; the target
    // and the last flag are ignored.
    sheet.result = [completion](kovaline::ShareTarget, ShareState state, const kovaline::ShareError& error, bool) {
        onResult(state, error, completion);
    };
    kovaline::SocialShareKit::showShareActionSheet(std::move(sheet));
}

}

void ShareUtils::shareRedPaperId(const std::string& redPaperId, const std::string&, double flow,
    const std::weak_ptr<UIViewController>& inViewController, Completion withBlock)
{
    auto text = fmt::format(kPacketTextFormat, ZAVApiUtil::getFlowStringWithKFlow(flow));
    // The identifier is encoded as a form value because it follows "packetId=" inside a query
    // string.
    auto link = ZAVApiUtil::genFullUrl(kPacketLinkPath + kovaline::PercentEncoding::formValue(redPaperId));
    share(text, link, inViewController, std::move(withBlock));
}

void ShareUtils::shareWithImage(const std::shared_ptr<UIImage>&, const std::optional<std::string>&,
    const std::weak_ptr<UIViewController>& inViewController, Completion withBlock)
{
    // Fixed text and link; the picture and the title arguments play no part.
    share(kAppText, ZAVApiUtil::genFullUrl(kAppLinkPath), inViewController, std::move(withBlock));
}
