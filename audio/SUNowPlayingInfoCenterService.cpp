/*
 * Writes the system's now-playing entry and switches remote-control events on and off. Each setter
 * builds a dictionary and publishes it in one `setNowPlayingInfo` call. Some setters clear the
 * entry first by publishing nothing.
 */
#include "audio/SUNowPlayingInfoCenterService.h"

#include "platform/audio/MPNowPlayingInfoCenter.h"
#include "platform/uikit/UIApplication.h"

#include <algorithm>

namespace {

constexpr float kPlaybackRate = 1.0f;

}

// Remote-control events are switched on even when the responder is null; only the first-responder
// step is skipped.
void SUNowPlayingInfoCenterService::registerResponder(const std::shared_ptr<UIResponder>& responder)
{
    UIApplication::sharedApplication()->beginReceivingRemoteControlEvents();
    if (responder)
        responder->becomeFirstResponder();
}

void SUNowPlayingInfoCenterService::unregister()
{
    UIApplication::sharedApplication()->endReceivingRemoteControlEvents();
}

void SUNowPlayingInfoCenterService::simpleSetMediaInfo(const std::shared_ptr<UIImage>& image,
    const std::optional<std::string>& title, const std::optional<std::string>& album, const std::optional<std::string>& artist,
    int32_t trackLen, int32_t refresh)
{
    auto center = MPNowPlayingInfoCenter::defaultCenter();
    MPNowPlayingInfo info;
    // With an image the entry starts empty, so title, album and artist not given here are gone.
    // Without one, it starts from the published entry.
    if (image)
        info[MPMediaItemPropertyArtwork] = std::make_shared<MPMediaItemArtwork>(image);
    else
        info = center->nowPlayingInfo().value_or(MPNowPlayingInfo {});
    if (title)
        info[MPMediaItemPropertyTitle] = *title;
    if (album)
        info[MPMediaItemPropertyAlbumTitle] = *album;
    if (artist)
        info[MPMediaItemPropertyArtist] = *artist;
    info[MPMediaItemPropertyPlaybackDuration] = static_cast<int64_t>(trackLen);
    // Example: track 200 and refresh 30 give elapsed 170; a refresh of 250 gives 0 instead of -50.
    info[MPNowPlayingInfoPropertyElapsedPlaybackTime] = static_cast<int64_t>(std::max(trackLen - refresh, 0));
    info[MPNowPlayingInfoPropertyPlaybackRate] = kPlaybackRate;
    center->setNowPlayingInfo(std::move(info));
}

void SUNowPlayingInfoCenterService::setMediaOnlyTitle(const std::string& title)
{
    auto center = MPNowPlayingInfoCenter::defaultCenter();
    // The entry is cleared before the new one is published, so the new entry holds the title only.
    center->setNowPlayingInfo(std::nullopt);
    center->setNowPlayingInfo(MPNowPlayingInfo { { MPMediaItemPropertyTitle, title } });
}

void SUNowPlayingInfoCenterService::setMediaAlbumArt(const std::shared_ptr<UIImage>& image)
{
    auto center = MPNowPlayingInfoCenter::defaultCenter();
    auto info = center->nowPlayingInfo().value_or(MPNowPlayingInfo {});
    // The entry is read before the clear, so its other fields are kept under the new artwork.
    center->setNowPlayingInfo(std::nullopt);
    info[MPMediaItemPropertyArtwork] = std::make_shared<MPMediaItemArtwork>(image);
    center->setNowPlayingInfo(std::move(info));
}

void SUNowPlayingInfoCenterService::clearMediaInfo()
{
    MPNowPlayingInfoCenter::defaultCenter()->setNowPlayingInfo(std::nullopt);
}
