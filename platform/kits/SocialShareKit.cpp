/*
 * Keeps the kit's registration, handed-back URLs and requested sheets in one shared state guarded
 * by its mutex. Sheets are never removed. answered is a cursor into them, so openSheet and answer
 * always reach the oldest unanswered sheet, and each answer moves the cursor on by one.
 */
#include "platform/kits/SocialShareKit.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/SharedInstances.h"

#include <mutex>

namespace kovaline {
namespace {

struct KitState {
    std::mutex mutex;
    std::optional<std::string> appKey;
    std::optional<std::string> weChatAppId;
    std::optional<std::string> yiXinAppId;
    std::optional<int> orientations;
    std::vector<std::string> openedURLs;
    std::vector<ShareSheet> sheets;
    size_t answered = 0;
};

std::shared_ptr<KitState> kit()
{
    return sharedInstance<KitState>();
}

// The pointer to member lets the three identifier setters and getters share one locked write and
// one locked read.
void keep(std::optional<std::string> KitState::*member, const std::string& value)
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    (*state).*member = value;
}

std::optional<std::string> kept(std::optional<std::string> KitState::*member)
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    return (*state).*member;
}

}

void SocialShareKit::registerApp(const std::string& appKey)
{
    keep(&KitState::appKey, appKey);
}

void SocialShareKit::connectWeChat(const std::string& appId)
{
    keep(&KitState::weChatAppId, appId);
}

void SocialShareKit::connectWeChat(const std::string& appId, const std::string&)
{
    // The secret is dropped; only the identifier is kept.
    connectWeChat(appId);
}

void SocialShareKit::connectYiXin(const std::string& appId)
{
    keep(&KitState::yiXinAppId, appId);
}

std::optional<std::string> SocialShareKit::appKey()
{
    return kept(&KitState::appKey);
}

std::optional<std::string> SocialShareKit::weChatAppId()
{
    return kept(&KitState::weChatAppId);
}

std::optional<std::string> SocialShareKit::yiXinAppId()
{
    return kept(&KitState::yiXinAppId);
}

void SocialShareKit::setSupportedInterfaceOrientations(int mask)
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    state->orientations = mask;
}

std::optional<int> SocialShareKit::supportedInterfaceOrientations()
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    return state->orientations;
}

bool SocialShareKit::handleOpenURL(const std::string& url)
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    // The URL is recorded before its scheme is checked, so rejected URLs appear in openedURLs too.
    state->openedURLs.push_back(url);
    auto scheme = url.substr(0, url.find("://"));
    if (scheme.size() == url.size() || scheme.empty())
        return false;
    // Comparing with an unset optional yields false, so a target that was never connected takes no
    // URL.
    return scheme == state->weChatAppId || scheme == state->yiXinAppId;
}

std::vector<std::string> SocialShareKit::openedURLs()
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    return state->openedURLs;
}

void SocialShareKit::showShareActionSheet(ShareSheet sheet)
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    state->sheets.push_back(std::move(sheet));
}

std::vector<ShareSheet> SocialShareKit::sheets()
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    return state->sheets;
}

std::optional<ShareSheet> SocialShareKit::openSheet()
{
    auto state = kit();
    std::lock_guard lock(state->mutex);
    if (state->answered == state->sheets.size())
        return std::nullopt;
    return state->sheets[state->answered];
}

bool SocialShareKit::answer(ShareState shareState, ShareError error)
{
    auto state = kit();
    ShareResult result;
    {
        std::lock_guard lock(state->mutex);
        if (state->answered == state->sheets.size())
            return false;
        // The callback is copied out and the cursor advanced under the lock, so the posted call
        // runs without holding the mutex.
        result = state->sheets[state->answered++].result;
    }
    if (result) {
        // Every report names the WeChat chat target and marks itself as the last report. A sheet
        // without a result still counts as answered.
        NSRunLoop::mainRunLoop().post([result, shareState, error] {
            result(ShareTarget::WeChatSession, shareState, error, true);
        });
    }
    return true;
}

}
