/*
 * Plays queued sources through StreamPlayerBase while leaving stalls to the platform: its watchdog
 * only starts playback from waiting once the current item reports a full buffer likely to keep up.
 * playURLCollection resets, queues the usable sources, starts the watchdog and reports buffering;
 * the observer hooks drive the rest. After a buffer-empty report it restarts as soon as
 * likely-to-keep-up is seen again. While that empty state lasts in the background it holds one
 * background task, ended on recovery, on reset or by its expiration handler.
 */
#include "audio/SUSimpleAudioPlayer.h"

namespace {

constexpr const char* kLogPrefix = "SUAudioPlayer::";
constexpr const char* kObserve = "observeValueForKeyPath:ofObject:change:context:";
// No buffer target in seconds is set for this player.
constexpr int32_t kNoExpectedBuffer = 0;
constexpr int kPlaying = 1;
constexpr int kWaiting = 0;

bool inBackground()
{
    return UIApplication::sharedApplication()->applicationState() == UIApplicationState::Background;
}

}

SUSimpleAudioPlayer::SUSimpleAudioPlayer()
    : StreamPlayerBase(kNoExpectedBuffer, kLogPrefix)
{
}

SUSimpleAudioPlayer::SUSimpleAudioPlayer(uint32_t)
    : SUSimpleAudioPlayer()
{
}

SUSimpleAudioPlayer::~SUSimpleAudioPlayer()
{
    reset();
}

void SUSimpleAudioPlayer::playURLCollection(const std::vector<std::optional<std::string>>& urls, bool)
{
    const auto sources = usableSources(urls);
    // An empty or all-null list stops the player, which resets and reports the stop.
    if (sources.empty()) {
        stopPlayer();
        return;
    }
    // Resetting first removes the old items, watchdog and background task before the new queue
    // starts.
    reset();
    queueItems(sources);
    startWatchdog();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidBuffering);
}

void SUSimpleAudioPlayer::pause()
{
    // Neither pause nor resume changes playingStatus_.
    streamPlayer_->pause();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidPause);
}

void SUSimpleAudioPlayer::resume()
{
    streamPlayer_->play();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidResume);
}

void SUSimpleAudioPlayer::reset()
{
    streamPlayer_->pause();
    removeQueuedItems();
    playingStatus_ = kWaiting;
    cancelWatchdog();
    bufferMaybeEmputy_ = false;
    lastPostPlayUrl_.reset();
    lastTimerange_ = kCMTimeRangeZero;
    endBackgroundTask();
}

void SUSimpleAudioPlayer::checkBuffer()
{
    // Once playing, the watchdog does nothing more.
    if (playingStatus_ != kWaiting)
        return;
    auto item = streamPlayer_->currentItem();
    if (item && item->isPlaybackBufferFull() && item->isPlaybackLikelyToKeepUp())
        startPlayer();
}

void SUSimpleAudioPlayer::startPlayer()
{
    const int32_t oldStatus = playingStatus_;
    playingStatus_ = kPlaying;
    streamPlayer_->play();
    // didPlaying fires only on a change to playing; the track is reported only when its URL
    // differs from the last one posted.
    if (oldStatus != kPlaying)
        callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidPlaying);
    reportTrackIfNew();
}

void SUSimpleAudioPlayer::endBackgroundTask()
{
    // Safe to call repeatedly: reset, recovery and the expiration handler all end the task through
    // here.
    if (bgTaskId_ == UIBackgroundTaskInvalid)
        return;
    UIApplication::sharedApplication()->endBackgroundTask(bgTaskId_);
    bgTaskId_ = UIBackgroundTaskInvalid;
}

void SUSimpleAudioPlayer::onRateChange(float)
{
}

void SUSimpleAudioPlayer::onItemStatusChange(int status)
{
    log(kObserve, "itemStatusDidChanged::{}", status);
    auto item = streamPlayer_->currentItem();
    // Only a failed item resets and reports failure; other statuses are just logged.
    if (!item || item->status() != AVPlayerItemStatusFailed)
        return;
    reset();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidFailed);
}

void SUSimpleAudioPlayer::onBufferEmptyChange(bool empty)
{
    if (!empty)
        return;
    // Set in the foreground too, so the restart on recovery happens wherever the application is.
    bufferMaybeEmputy_ = true;
    log(kObserve, "onBufferEmpty:{:f}", getBufferTime());
    // One task at a time: a second empty report while one is held keeps that one.
    if (!inBackground() || bgTaskId_ != UIBackgroundTaskInvalid)
        return;
    std::weak_ptr<SUSimpleAudioPlayer> weak = weakAs<SUSimpleAudioPlayer>().lock();
    bgTaskId_ = UIApplication::sharedApplication()->beginBackgroundTaskWithExpirationHandler([weak] {
        if (auto self = weak.lock())
            self->endBackgroundTask();
    });
}

void SUSimpleAudioPlayer::onLikelyToKeepUpChange()
{
    auto item = streamPlayer_->currentItem();
    const bool likely = item && item->isPlaybackLikelyToKeepUp();
    log(kObserve, "onLikelyKeeUp:({:f}){}", getBufferTime(), likely ? "Yes" : "No");
    // Without an earlier empty report this change is ignored; the first start is left to
    // checkBuffer.
    if (!bufferMaybeEmputy_ || !likely)
        return;
    bufferMaybeEmputy_ = false;
    startPlayer();
    // The task ends with the recovery wherever the application is by then.
    endBackgroundTask();
}

void SUSimpleAudioPlayer::onCurrentItemChange(const std::shared_ptr<AVPlayerItem>& item, const std::any& newValue)
{
    // A null current item outside queue clearing means the queue has run out, so the player stops.
    if (!item) {
        log(kObserve, "itemDidChanged:: . . . stopPlayer:{}", newValue.has_value() ? "NSNull" : "(null)");
        stopPlayer();
        return;
    }
    const auto url = currentPlayingURL();
    log(kObserve, "itemDidChanged:: . . . ready to play:{}", url.value_or("(null)"));
    if (!url)
        return;
    lastPostPlayUrl_ = url;
    callDelegateOnTrackChange(*url);
}
