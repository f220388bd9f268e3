#pragma once

#include "platform/audio/CMTime.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* AVMediaTypeAudio = "soun";

// One track of an asset.
struct AVAssetTrack {
    int32_t trackID = 0;
    std::string mediaType;
};

// Timed media: its duration (indefinite until known) and its tracks.
class AVAsset {
public:
    virtual ~AVAsset() = default;

    CMTime duration() const { return duration_; }
    std::vector<AVAssetTrack> tracksWithMediaType(const std::string& mediaType) const;

protected:
    friend class AVPlayerItem;
    CMTime duration_ = kCMTimeIndefinite;
    std::vector<AVAssetTrack> tracks_;
};

// An asset read from an address.
class AVURLAsset : public AVAsset {
public:
    explicit AVURLAsset(std::string url) : url_(std::move(url)) { }
    const std::string& URL() const { return url_; }

private:
    std::string url_;
};
