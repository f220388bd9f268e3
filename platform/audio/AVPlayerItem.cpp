/*
 * Plays one MP3 address as a single audio track. Loading runs on a MediaLoader thread: decoded
 * chunks and the end of the stream are posted to the main run loop, where appendAudio and
 * finishLoading update the samples, the status and the buffer flags. Each change goes out through
 * notify as a key and value to the change handler. The item must be owned by a shared pointer
 * before startLoading, which takes a weak reference to it, so items are made through
 * playerItemWithURL.
 */
#include "platform/audio/AVPlayerItem.h"

#include "platform/audio/MediaLoader.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PlatformClock.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr const char* kPlayerItemErrorDomain = "AVFoundationErrorDomain";
constexpr int64_t kFailedToParse = -11829;
constexpr int32_t kAudioTrackID = 1;

// Counts items with a live loader: startLoading adds one, and finishLoading or, for an item
// destroyed while loading, the destructor takes it back.
std::atomic<int> itemsLoading = 0;

}

int AVPlayerItem::loadingCount()
{
    return itemsLoading;
}

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithURL(const std::string& url)
{
    std::shared_ptr<AVPlayerItem> item(new AVPlayerItem(url));
    item->startLoading();
    return item;
}

AVPlayerItem::AVPlayerItem(const std::string& url)
    : asset_(std::make_shared<AVURLAsset>(url))
{
    // An MP3 source holds one audio track.
    asset_->tracks_ = { AVAssetTrack { kAudioTrackID, AVMediaTypeAudio } };
}

AVPlayerItem::~AVPlayerItem()
{
    // An item destroyed while loading never gets finishLoading, because the posted call fails to
    // lock the weak reference.
    if (loader_)
        --itemsLoading;
}

void AVPlayerItem::startLoading()
{
    // The decoder lives on the loading thread; only decoded audio crosses to the main queue.
    auto decoder = std::make_shared<kovaline::Mp3Decoder>();
    std::weak_ptr<AVPlayerItem> weak = sharedAs<AVPlayerItem>();
    // Runs on the loading thread; the weak reference keeps pending posts from holding the item
    // alive.
    auto onBytes = [weak, decoder](const char* bytes, std::size_t size) {
        std::vector<float> samples;
        decoder->feed(bytes, size, samples);
        // Chunks that decode to no samples post nothing.
        if (samples.empty())
            return;
        NSRunLoop::mainRunLoop().post(
            [weak, samples = std::move(samples), rate = decoder->sampleRate(), channels = decoder->channels()]() mutable {
                if (auto item = weak.lock())
                    item->appendAudio(std::move(samples), rate, channels);
            });
    };
    auto onEnd = [weak, decoder](std::optional<NSError> error) {
        // A stream that ends cleanly but never gave the decoder a format is reported as a parse
        // failure.
        if (!error && !decoder->hasFormat())
            error = NSError(kPlayerItemErrorDomain, kFailedToParse, "Cannot Open");
        NSRunLoop::mainRunLoop().post([weak, error = std::move(error)]() mutable {
            if (auto item = weak.lock())
                item->finishLoading(std::move(error));
        });
    };
    ++itemsLoading;
    loader_ = std::make_unique<kovaline::MediaLoader>(asset_->URL(), std::move(onBytes), std::move(onEnd));
}

CMTime AVPlayerItem::currentTime() const
{
    if (sampleRate_ == 0)
        return kCMTimeZero;
    // Frames over the sample rate: 22050 frames at 44100 Hz is 0.5 seconds.
    return CMTimeMake(static_cast<int64_t>(livePosition()), sampleRate_);
}

std::size_t AVPlayerItem::livePosition() const
{
    if (liveRate_ <= 0 || sampleRate_ == 0)
        return position_;
    // Frames due since the last render are elapsed seconds × rate × live rate plus the carry: 0.1
    // s at 44100 Hz and rate 1 is 4410 frames, capped at the frames loaded, or at the stored
    // position if that is already past them.
    const double due = (kovaline::PlatformClock::monotonic() - renderedAt_) * sampleRate_ * liveRate_ + renderCarry_;
    return std::min(position_ + static_cast<std::size_t>(std::max(0.0, due)), std::max(position_, framesLoaded()));
}

void AVPlayerItem::setLiveRate(float rate, double renderedAt)
{
    liveRate_ = rate;
    renderedAt_ = renderedAt;
}

std::vector<CMTimeRange> AVPlayerItem::loadedTimeRanges() const
{
    // No range before the first chunk sets the format.
    if (sampleRate_ == 0 || samples_.empty())
        return {};
    return { CMTimeRangeMake(kCMTimeZero, CMTimeMake(static_cast<int64_t>(framesLoaded()), sampleRate_)) };
}

std::size_t AVPlayerItem::framesLoaded() const
{
    // Samples are counted over all channels: 8820 samples in stereo are 4410 frames.
    return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0;
}

double AVPlayerItem::secondsAhead() const
{
    if (sampleRate_ == 0)
        return 0;
    // The min keeps the unsigned subtraction from wrapping when the position is past the loaded
    // frames; the result is then 0.
    return static_cast<double>(framesLoaded() - std::min(position_, framesLoaded())) / sampleRate_;
}

float AVPlayerItem::volume() const
{
    // Only the first input parameters of the mix apply; without a mix the volume is 1.0.
    if (!audioMix_ || audioMix_->inputParameters().empty())
        return 1.0f;
    return audioMix_->inputParameters().front()->volumeAtTime(currentTime());
}

void AVPlayerItem::appendAudio(std::vector<float> samples, int sampleRate, int channels)
{
    // Audio arriving after a failure is dropped.
    if (status_ == AVPlayerItemStatusFailed)
        return;
    // The first accepted chunk fixes the sample rate and channel count.
    if (channels_ == 0) {
        sampleRate_ = sampleRate;
        channels_ = channels;
    }
    // A stream that changes its format part-way is cut where the change happens.
    if (sampleRate != sampleRate_ || channels != channels_)
        return;
    samples_.insert(samples_.end(), samples.begin(), samples.end());
    // Status becomes ready and is reported only for the first accepted chunk.
    if (status_ == AVPlayerItemStatusUnknown) {
        status_ = AVPlayerItemStatusReadyToPlay;
        notify("status", static_cast<int>(status_));
    }
    notify("loadedTimeRanges", loadedTimeRanges());
    updateBufferFlags();
}

void AVPlayerItem::finishLoading(std::optional<NSError> error)
{
    // The loader is reset before the count drops, so the destructor does not drop it a second
    // time.
    loader_.reset();
    --itemsLoading;
    if (error) {
        fail(std::move(*error));
        return;
    }
    loadedAll_ = true;
    // The duration is the frames actually loaded, in sample-rate units.
    asset_->duration_ = CMTimeMake(static_cast<int64_t>(framesLoaded()), sampleRate_);
    notify("duration", asset_->duration_);
    updateBufferFlags();
}

void AVPlayerItem::fail(NSError error)
{
    error_ = std::move(error);
    status_ = AVPlayerItemStatusFailed;
    notify("status", static_cast<int>(status_));
    notify("error", error_);
}

void AVPlayerItem::updateBufferFlags()
{
    const double ahead = secondsAhead();
    // Once everything is loaded the buffer counts as full and likely to keep up, and never empty.
    const bool full = loadedAll_ || ahead >= kBufferFullSeconds;
    const bool likely = loadedAll_ || ahead >= kLikelyToKeepUpSeconds;
    const bool empty = !loadedAll_ && ahead <= 0;
    // Each flag is reported only when it changes.
    if (full != bufferFull_) {
        bufferFull_ = full;
        notify("playbackBufferFull", full);
    }
    if (empty != bufferEmpty_) {
        bufferEmpty_ = empty;
        notify("playbackBufferEmpty", empty);
    }
    if (likely != likelyToKeepUp_) {
        likelyToKeepUp_ = likely;
        notify("playbackLikelyToKeepUp", likely);
    }
}

void AVPlayerItem::notify(const std::string& key, std::any value)
{
    if (!onChange_)
        return;
    // Calls a copy, so the handler may replace the change handler while it runs.
    auto handler = onChange_;
    handler(key, NSKeyValueChange { std::move(value), {} });
}

void AVPlayerItem::notifyAll()
{
    // Sends every key with its current value, whether or not it changed.
    notify("status", static_cast<int>(status_));
    notify("duration", asset_->duration_);
    notify("loadedTimeRanges", loadedTimeRanges());
    notify("playbackBufferFull", bufferFull_);
    notify("playbackBufferEmpty", bufferEmpty_);
    notify("playbackLikelyToKeepUp", likelyToKeepUp_);
}
