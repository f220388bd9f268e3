/*
 * Declares the now-playing data: a map from property key strings to a variant of text, integer,
 * float or artwork, and a center holding one optional such map. The key constants are the map
 * keys, and lookups must use the same strings. An absent map, nullopt, is a different state from
 * an empty one.
 */
#pragma once

#include "platform/uikit/UIImage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

// A picture for the lock screen, made from an image.
class MPMediaItemArtwork {
public:
    explicit MPMediaItemArtwork(std::shared_ptr<UIImage> image) : image_(std::move(image)) { }
    const std::shared_ptr<UIImage>& image() const { return image_; }

private:
    std::shared_ptr<UIImage> image_;
};

inline constexpr const char* MPMediaItemPropertyArtwork = "artwork";
inline constexpr const char* MPMediaItemPropertyTitle = "title";
inline constexpr const char* MPMediaItemPropertyAlbumTitle = "albumTitle";
inline constexpr const char* MPMediaItemPropertyArtist = "artist";
inline constexpr const char* MPMediaItemPropertyPlaybackDuration = "playbackDuration";
// The elapsed-time and rate keys are spelled as their full constant names, unlike the short item
// keys above, so code must use the constants rather than short literal names.
inline constexpr const char* MPNowPlayingInfoPropertyElapsedPlaybackTime = "MPNowPlayingInfoPropertyElapsedPlaybackTime";
inline constexpr const char* MPNowPlayingInfoPropertyPlaybackRate = "MPNowPlayingInfoPropertyPlaybackRate";

using MPNowPlayingValue = std::variant<std::string, int64_t, float, std::shared_ptr<MPMediaItemArtwork>>;
using MPNowPlayingInfo = std::map<std::string, MPNowPlayingValue>;

// What the system shows of the media now playing (lock screen, control centre).
class MPNowPlayingInfoCenter {
public:
    // The center comes from sharedInstance, the same store the audio output route uses.
    static std::shared_ptr<MPNowPlayingInfoCenter> defaultCenter();

    std::optional<MPNowPlayingInfo> nowPlayingInfo() const;
    void setNowPlayingInfo(std::optional<MPNowPlayingInfo> info);

private:
    mutable std::mutex mutex_;
    // nullopt means no info is set; an empty map means info set with no properties.
    std::optional<MPNowPlayingInfo> info_;
};
