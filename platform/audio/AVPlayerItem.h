#pragma once

#include "platform/audio/AVAsset.h"
#include "platform/audio/AVAudioMix.h"
#include "platform/audio/CMTime.h"
#include "platform/audio/NSKeyValueObserving.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/NSObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {
class MediaLoader;
}

enum AVPlayerItemStatus : int {
    AVPlayerItemStatusUnknown = 0,
    AVPlayerItemStatusReadyToPlay = 1,
    AVPlayerItemStatusFailed = 2,
};

// One source to play: an MP3 file ("file://" address) or network stream, loaded and decoded on
// a thread of its own from the moment the item is made. The loaded audio grows as it arrives;
// the duration is known once the whole source has been read. The buffer flags follow the
// platform's policy: likely to keep up with at least 1 second ahead (or all loaded), full with
// at least 10 seconds ahead (or all loaded), empty when playback reached the loaded end of a
// source still loading.
class AVPlayerItem : public NSObject {
public:
    static std::shared_ptr<AVPlayerItem> playerItemWithURL(const std::string& url);
    ~AVPlayerItem() override;

    // How many items are still reading their source: what waiting for real work waits on.
    static int loadingCount();

    static constexpr double kLikelyToKeepUpSeconds = 1.0;
    static constexpr double kBufferFullSeconds = 10.0;

    AVPlayerItemStatus status() const { return status_; }
    CMTime duration() const { return asset_->duration(); }
    CMTime currentTime() const;
    std::vector<CMTimeRange> loadedTimeRanges() const;
    bool isPlaybackBufferFull() const { return bufferFull_; }
    bool isPlaybackBufferEmpty() const { return bufferEmpty_; }
    bool isPlaybackLikelyToKeepUp() const { return likelyToKeepUp_; }
    const std::optional<NSError>& error() const { return error_; }
    std::shared_ptr<AVAsset> asset() const { return asset_; }
    std::shared_ptr<AVMutableAudioMix> audioMix() const { return audioMix_; }
    void setAudioMix(std::shared_ptr<AVMutableAudioMix> mix) { audioMix_ = std::move(mix); }

private:
    friend class AVQueuePlayer;
    using ChangeHandler = std::function<void(const std::string& key, const NSKeyValueChange& change)>;

    explicit AVPlayerItem(const std::string& url);
    void startLoading();
    void appendAudio(std::vector<float> samples, int sampleRate, int channels);
    void finishLoading(std::optional<NSError> error);
    void fail(NSError error);
    void updateBufferFlags();
    void notify(const std::string& key, std::any value);
    // Every observed property of the item, as a queue player reports it when the item becomes current.
    void notifyAll();

    double secondsAhead() const;
    std::size_t framesLoaded() const;
    // The play position including the audio due since the last render tick while playing.
    std::size_t livePosition() const;
    void setLiveRate(float rate, double renderedAt);
    bool isLoadedToEnd() const { return loadedAll_; }
    float volume() const;

    std::shared_ptr<AVURLAsset> asset_;
    std::shared_ptr<AVMutableAudioMix> audioMix_;
    std::unique_ptr<kovaline::MediaLoader> loader_;
    AVPlayerItemStatus status_ = AVPlayerItemStatusUnknown;
    std::optional<NSError> error_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::size_t position_ = 0;
    double renderCarry_ = 0;
    float liveRate_ = 0;
    double renderedAt_ = 0;
    bool loadedAll_ = false;
    bool bufferFull_ = false;
    bool bufferEmpty_ = false;
    bool likelyToKeepUp_ = false;
    ChangeHandler onChange_;
};
