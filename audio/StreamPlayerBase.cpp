/*
 * Holds what the two stream players share: the observed player, the conversion of sources into a
 * queue of items, and a watchdog timer calling the subclass's checkBuffer. It routes key-value
 * notifications for ten key paths to hooks the subclasses override. The constructor registers one
 * observer per key path, each with its own context, and the destructor removes the same set, so
 * registrations stay paired. lastTimerange_ is filled by loaded-range notifications and by
 * getBufferTime, and read by isCurrentItemLoaded. Volume is applied as an audio mix on the current
 * item and again on every item change.
 */
#include "audio/StreamPlayerBase.h"

#include "platform/audio/AVAudioMix.h"
#include "platform/foundation/NSTimer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace kovaline {
namespace {

constexpr const char* kNetworkMarker = "://";
constexpr const char* kFileScheme = "file://";
// An end within 0.01 seconds of the duration counts as fully loaded.
constexpr double kLoadedTolerance = 0.01;

// One registration context per observed key path, told apart by address.
struct KeyPathContext {
    const char* keyPath;
};
// Each entry's address is the registration context, so entries must stay distinct objects.
constexpr std::array<KeyPathContext, 10> kObserved = { {
    { "rate" },
    { "currentItem" },
    { "status" },
    { "currentItem.status" },
    { "currentItem.duration" },
    { "currentItem.loadedTimeRanges" },
    { "currentItem.playbackBufferFull" },
    { "currentItem.playbackBufferEmpty" },
    { "currentItem.error" },
    { "currentItem.playbackLikelyToKeepUp" },
} };

void* contextOf(const KeyPathContext& observed)
{
    // The cast only fits the void* parameter; the context is only compared by address.
    return const_cast<KeyPathContext*>(&observed);
}

bool containsNetworkMarker(const std::string& source)
{
    std::string lowered = source;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered.find(kNetworkMarker) != std::string::npos;
}

template <class T>
std::optional<T> valueOf(const std::any& value)
{
    // An empty std::any or one holding another type gives nothing, and callers fall back to 0,
    // false or null.
    if (const T* typed = std::any_cast<T>(&value))
        return *typed;
    return std::nullopt;
}

}

std::string describeItem(const std::any& value)
{
    const auto item = valueOf<std::shared_ptr<AVPlayerItem>>(value);
    // A missing or null item prints "(null)"; otherwise the item's address.
    if (!item || !*item)
        return "(null)";
    return fmt::format("<AVPlayerItem: {}>", static_cast<const void*>(item->get()));
}

StreamPlayerBase::StreamPlayerBase(int32_t expectedBuffer, std::string logPrefix)
    : expectedBuffer_(expectedBuffer)
    , logPrefix_(std::move(logPrefix))
{
    for (const auto& observed : kObserved)
        streamPlayer_->addObserver(this, observed.keyPath, contextOf(observed));
}

StreamPlayerBase::~StreamPlayerBase()
{
    for (const auto& observed : kObserved)
        streamPlayer_->removeObserver(this, observed.keyPath, contextOf(observed));
}

std::string StreamPlayerBase::tag(std::string_view operation) const
{
    const std::string name = className();
    return fmt::format("{} (-[{} {}])", name, name, operation);
}

std::vector<std::string> StreamPlayerBase::usableSources(const std::vector<std::optional<std::string>>& urls)
{
    std::vector<std::string> sources;
    for (const auto& url : urls) {
        // Null and empty entries are dropped; order and duplicates are kept.
        if (url && !url->empty())
            sources.push_back(*url);
    }
    return sources;
}

void StreamPlayerBase::queueItems(const std::vector<std::string>& sources)
{
    std::shared_ptr<AVPlayerItem> previous;
    for (const auto& source : sources) {
        const std::string address = containsNetworkMarker(source) ? source : kFileScheme + source;
        auto item = AVPlayerItem::playerItemWithURL(address);
        // The first source replaces the current item and each later one goes after the previous,
        // keeping the list order.
        if (!previous)
            streamPlayer_->replaceCurrentItemWithPlayerItem(item);
        else
            streamPlayer_->insertItem(item, previous);
        previous = item;
    }
}

void StreamPlayerBase::removeQueuedItems()
{
    if (streamPlayer_->items().empty())
        return;
    // The flag makes onCurrentItem skip the subclass hook for the item changes this removal
    // causes.
    clearingQueue_ = true;
    streamPlayer_->removeAllItems();
    clearingQueue_ = false;
}

void StreamPlayerBase::playUrl(const std::optional<std::string>& url)
{
    // A missing URL does nothing rather than stopping playback.
    if (!url)
        return;
    playURLCollection({ url }, false);
}

std::optional<std::string> StreamPlayerBase::currentPlayingURL() const
{
    auto item = streamPlayer_->currentItem();
    if (!item)
        return std::nullopt;
    // Only URL-backed assets give a URL.
    auto asset = std::dynamic_pointer_cast<AVURLAsset>(item->asset());
    if (!asset)
        return std::nullopt;
    return asset->URL();
}

void StreamPlayerBase::stop()
{
    stopPlayer();
}

void StreamPlayerBase::stop(bool)
{
    stop();
}

void StreamPlayerBase::stopPlayer()
{
    reset();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidStop);
}

void StreamPlayerBase::mute()
{
    lastVolume_ = volume_;
    setVolume(0);
}

void StreamPlayerBase::unmute()
{
    setVolume(lastVolume_);
}

void StreamPlayerBase::setVolume(float volume)
{
    // An unchanged volume does not rebuild the mix.
    if (volume == volume_)
        return;
    volume_ = volume;
    applyVolume(volume);
}

void StreamPlayerBase::applyVolume(float volume)
{
    auto item = streamPlayer_->currentItem();
    if (!item)
        return;
    std::vector<std::shared_ptr<AVMutableAudioMixInputParameters>> parameters;
    // One input parameter per audio track, each at the volume from time zero.
    for (const auto& track : item->asset()->tracksWithMediaType(AVMediaTypeAudio)) {
        auto input = AVMutableAudioMixInputParameters::audioMixInputParameters();
        input->setVolume(volume, kCMTimeZero);
        input->setTrackID(track.trackID);
        parameters.push_back(std::move(input));
    }
    auto mix = AVMutableAudioMix::audioMix();
    mix->setInputParameters(std::move(parameters));
    item->setAudioMix(std::move(mix));
}

int32_t StreamPlayerBase::currentFileLength() const
{
    auto item = streamPlayer_->currentItem();
    const CMTime duration = item ? item->asset()->duration() : CMTime {};
    // No item leaves a zero timescale, giving −1; a value of 1805 at timescale 10 gives 180,
    // truncated.
    if (duration.timescale == 0)
        return -1;
    return static_cast<int32_t>(duration.value / duration.timescale);
}

void StreamPlayerBase::reconnetWithUrl(const std::optional<std::string>& url)
{
    // A missing URL only resets and still reports the reconnect.
    reset();
    playUrl(url);
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidReconnect);
}

float StreamPlayerBase::getBufferTime()
{
    auto item = streamPlayer_->currentItem();
    if (item) {
        // Without loaded ranges, the last stored range is kept.
        const auto ranges = item->loadedTimeRanges();
        if (!ranges.empty())
            lastTimerange_ = ranges.front();
    }
    double loadedEnd = 0;
    if (!CMTimeRangeEqual(lastTimerange_, kCMTimeRangeZero))
        loadedEnd = CMTimeGetSeconds(CMTimeAdd(lastTimerange_.start, lastTimerange_.duration));
    if (loadedEnd < 0)
        loadedEnd = 0;
    const CMTime now = item ? item->currentTime() : CMTime {};
    const double position = CMTIME_IS_INDEFINITE(now) ? 0 : CMTimeGetSeconds(now);
    // For example, a range starting at 0 lasting 20 seconds with the position at 12 gives 8
    // seconds.
    const double buffered = loadedEnd - position;
    // NaN or a position past the loaded end reads as 0.
    if (std::isnan(buffered) || buffered < 0)
        return 0;
    return static_cast<float>(buffered);
}

bool StreamPlayerBase::isCurrentItemLoaded() const
{
    const double end = CMTimeGetSeconds(CMTimeAdd(lastTimerange_.start, lastTimerange_.duration));
    auto item = streamPlayer_->currentItem();
    const double length = item ? CMTimeGetSeconds(item->duration()) : std::nan("");
    // Unknown end or duration counts as not loaded.
    if (std::isnan(end) || std::isnan(length))
        return false;
    return end + kLoadedTolerance >= length;
}

void StreamPlayerBase::playNext()
{
    auto item = streamPlayer_->currentItem();
    if (!item)
        return;
    std::weak_ptr<StreamPlayerBase> weak = weakAs<StreamPlayerBase>().lock();
    // Seeks the current item to its own duration; the callback only logs.
    streamPlayer_->seekToTime(item->duration(), [weak](bool) {
        if (auto self = weak.lock())
            self->log("playNext", "play Next success");
    });
}

void StreamPlayerBase::startWatchdog()
{
    // Cancelling first keeps a single repeating timer.
    cancelWatchdog();
    std::weak_ptr<StreamPlayerBase> weak = weakAs<StreamPlayerBase>().lock();
    playerDaemon_ = NSTimer::scheduledTimerWithTimeInterval(kWatchdogInterval, true, [weak](NSTimer&) {
        if (auto self = weak.lock())
            self->checkBuffer();
    });
}

void StreamPlayerBase::cancelWatchdog()
{
    if (playerDaemon_)
        playerDaemon_->invalidate();
    playerDaemon_ = nullptr;
}

void StreamPlayerBase::callDelegateOnTrackChange(const std::string& url)
{
    if (auto delegate = delegate_.lock())
        delegate->suPlayer(*this, url);
}

void StreamPlayerBase::reportTrackIfNew()
{
    const auto url = currentPlayingURL();
    // Only a new, non-null URL is posted, so repeated starts report a track once.
    if (!url || url == lastPostPlayUrl_)
        return;
    lastPostPlayUrl_ = url;
    callDelegateOnTrackChange(*url);
}

void StreamPlayerBase::observeValueForKeyPath(const std::string& keyPath, const void*, const NSKeyValueChange& change,
    void* context)
{
    const auto observed = std::find_if(kObserved.begin(), kObserved.end(),
        [&](const KeyPathContext& candidate) { return contextOf(candidate) == context; });
    // A foreign context, or a key path not matching its context, is ignored.
    if (observed == kObserved.end() || keyPath != observed->keyPath)
        return;
    // Keeps this object alive for the whole dispatch, even if a hook releases its other owners.
    auto keepAlive = weak_from_this().lock();
    const std::string_view path = keyPath;
    if (path == "rate")
        onRateChange(valueOf<float>(change.newValue).value_or(0));
    else if (path == "currentItem")
        onCurrentItem(change);
    else if (path == "status")
        onPlayerStatusChange(valueOf<int>(change.newValue).value_or(0));
    else if (path == "currentItem.status")
        onItemStatusChange(valueOf<int>(change.newValue).value_or(0));
    else if (path == "currentItem.duration")
        onDuration(change);
    else if (path == "currentItem.loadedTimeRanges")
        onLoadedTimeRanges(change);
    else if (path == "currentItem.playbackBufferFull")
        log("observeValueForKeyPath:ofObject:change:context:", "onBufferFull:{:f}", getBufferTime());
    else if (path == "currentItem.playbackBufferEmpty")
        onBufferEmptyChange(valueOf<bool>(change.newValue).value_or(false));
    else if (path == "currentItem.playbackLikelyToKeepUp")
        onLikelyToKeepUpChange();
}

void StreamPlayerBase::onPlayerStatusChange(int status)
{
    log("observeValueForKeyPath:ofObject:change:context:", "playerStatusDidChanged::{}", status);
    // Ready reports buffering; failed resets and reports failure; other statuses are only logged.
    if (status == AVPlayerStatusReadyToPlay) {
        callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidBuffering);
    } else if (status == AVPlayerStatusFailed) {
        reset();
        callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidFailed);
    }
}

void StreamPlayerBase::onCurrentItem(const NSKeyValueChange& change)
{
    log("observeValueForKeyPath:ofObject:change:context:", "itemDidChanged:: . . . item changed:({})({})",
        describeItem(change.newValue), describeItem(change.oldValue));
    // Volume is reapplied to each new item, even during queue clearing.
    applyVolume(volume_);
    if (clearingQueue_)
        return;
    // A null or differently typed new value becomes nullptr, which subclasses treat as the queue
    // running out.
    const auto item = valueOf<std::shared_ptr<AVPlayerItem>>(change.newValue).value_or(nullptr);
    onCurrentItemChange(item, change.newValue);
}

void StreamPlayerBase::onDuration(const NSKeyValueChange& change)
{
    const auto duration = static_cast<float>(CMTimeGetSeconds(valueOf<CMTime>(change.newValue).value_or(CMTime {})));
    SULog::logLevel(kDebugLevel, tag("observeValueForKeyPath:ofObject:change:context:"), "SUAudioPlayer::DurationDidChange::{:f}",
        duration);
    // A NaN duration, as from an indefinite time, is not reported.
    if (std::isnan(duration))
        return;
    if (auto delegate = delegate_.lock())
        delegate->suPlayer(*this, duration);
}

void StreamPlayerBase::onLoadedTimeRanges(const NSKeyValueChange& change)
{
    const auto ranges = valueOf<std::vector<CMTimeRange>>(change.newValue);
    // A missing or empty list resets the range to zero.
    lastTimerange_ = ranges && !ranges->empty() ? ranges->front() : kCMTimeRangeZero;
}

}
