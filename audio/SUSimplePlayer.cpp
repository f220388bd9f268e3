/*
 * Plays queued sources through StreamPlayerBase with its own buffering policy, run from the
 * watchdog's checkBuffer. It waits (status 0) until expectedBuffer_ seconds are buffered or the
 * item is fully loaded, reporting load progress meanwhile. It pauses back to waiting when under 2
 * seconds remain, and forces a start 30 seconds after the last pause. Observer hooks pause when
 * the item stops being likely to keep up, start when it becomes so with enough buffer, and
 * schedule a delayed restart when the rate drops to 0 while playing. Status 1 marks a caller's
 * pause, which checkBuffer and the hooks do not act on.
 */
#include "audio/SUSimplePlayer.h"

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSTimer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPlayerLogPrefix = "SUSimplePlayer::";
constexpr const char* kPlayerObserve = "observeValueForKeyPath:ofObject:change:context:";
constexpr int kPlayerPlaying = 2;
constexpr int kPausedByCaller = 1;
constexpr int kPlayerWaiting = 0;

// Wall-clock seconds; the clocks below are only compared as differences.
double nowSeconds()
{
    return NSDate::date().timeIntervalSince1970();
}

}

SUSimplePlayer::SUSimplePlayer()
    : StreamPlayerBase(kDefaultExpectedBuffer, kPlayerLogPrefix)
{
}

SUSimplePlayer::SUSimplePlayer(uint32_t)
    : SUSimplePlayer()
{
}

SUSimplePlayer::~SUSimplePlayer()
{
    reset();
}

void SUSimplePlayer::playURLCollection(const std::vector<std::optional<std::string>>& urls, bool)
{
    const auto sources = usableSources(urls);
    if (sources.empty()) {
        stopPlayer();
        return;
    }
    reset();
    queueItems(sources);
    // Both clocks count from this call, so the force-start and re-issue intervals start fresh.
    beginPauseTime_ = lastCallPlayingTime_ = nowSeconds();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidStart);
    startWatchdog();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidBuffering);
}

void SUSimplePlayer::pause()
{
    playingStatus_ = kPausedByCaller;
    streamPlayer_->pause();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidPause);
}

void SUSimplePlayer::resume()
{
    playingStatus_ = kPlayerPlaying;
    streamPlayer_->play();
    callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidResume);
}

void SUSimplePlayer::reset()
{
    streamPlayer_->pause();
    removeQueuedItems();
    beginPauseTime_ = lastCallPlayingTime_ = lastBufferTime_ = nowSeconds();
    lastBuffer_ = 0;
    playingStatus_ = kPlayerWaiting;
    cancelWatchdog();
    lastLoadProg_ = 0;
    lastPostPlayUrl_.reset();
    lastTimerange_ = kCMTimeRangeZero;
    // A pending delayed restart is dropped so it cannot start the new queue.
    if (delayTimer_)
        delayTimer_->invalidate();
    delayTimer_ = nullptr;
}

double SUSimplePlayer::currentPlayedTime() const
{
    auto item = streamPlayer_->currentItem();
    if (!item)
        return std::nan("");
    const CMTime time = item->currentTime();
    return CMTIME_IS_INDEFINITE(time) ? 0 : CMTimeGetSeconds(time);
}

void SUSimplePlayer::checkBuffer()
{
    const double buffered = getBufferTime();
    const double expected = expectedBuffer_;
    const double current = nowSeconds();
    if (playingStatus_ == kPlayerWaiting) {
        // With expected 5 and 2 seconds buffered the fraction is 0.4; only rises are reported,
        // since lastLoadProg_ keeps the highest value until startPlayer clears it.
        const double fraction = std::min(buffered / expected, 1.0);
        if (fraction > lastLoadProg_) {
            lastLoadProg_ = fraction;
            callDelegateOnProgressChange(fraction);
        }
    }
    if (playingStatus_ == kPausedByCaller)
        return;
    const bool loaded = isCurrentItemLoaded();
    // The tail of a fully loaded item plays out even under 2 seconds.
    if (buffered < kLowBufferSeconds && playingStatus_ == kPlayerPlaying && !loaded) {
        log("checkBuffer", "checkBuffer::pause:{:f}", buffered);
        callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidBuffering);
        pausePlayer();
        return;
    }
    // For example, loaded, or 5 or more seconds buffered with the default target, starts from
    // waiting.
    if ((loaded || buffered >= expected) && playingStatus_ == kPlayerWaiting) {
        log("checkBuffer", "checkBuffer::play:{:f}", buffered);
        startPlayer();
        return;
    }
    bool reissuePlay = false;
    // Any change in buffered time restarts the stall clock; an unchanged value for over 30 seconds
    // while playing seeks to the item's end.
    if (buffered != lastBuffer_) {
        lastBuffer_ = buffered;
        lastBufferTime_ = current;
        reissuePlay = playingStatus_ == kPlayerPlaying;
    } else if (playingStatus_ == kPlayerPlaying) {
        if (current - lastBufferTime_ > kStallSeconds) {
            lastBufferTime_ = current;
            log("checkBuffer", "checkBuffer::buffer stay the same value({:f}) over 30 second, try to play next", lastBuffer_);
            playNext();
            return;
        }
        reissuePlay = true;
    }
    // Play is re-issued at most once per expected seconds, every 5 seconds by default.
    if (reissuePlay && current - lastCallPlayingTime_ > expected) {
        log("checkBuffer", "checkBuffer::call play every ({}), current:{:f}", expectedBuffer_, current - lastCallPlayingTime_);
        lastCallPlayingTime_ = current;
        startPlayer();
    }
    // Also reached while playing; then the forced start only repeats play every 30 seconds, with
    // no didPlaying report since status is already 2.
    checkTimeoutForceStart();
}

bool SUSimplePlayer::checkTimeoutForceStart()
{
    const double current = nowSeconds();
    // For example, a pause at t = 100 forces a start at the first tick at or after t = 130.
    if (current - beginPauseTime_ < kForceStartSeconds)
        return false;
    log("checkTimeoutForceStart", "Timeout::forceStart({:f})...", current - beginPauseTime_);
    beginPauseTime_ = current;
    startPlayer();
    return true;
}

void SUSimplePlayer::startPlayer()
{
    // Clearing the flag allows the next rate drop its own restart; clearing the progress makes a
    // later wait report from 0.
    isTryToPlayFromBg_ = false;
    lastLoadProg_ = 0;
    const int32_t oldStatus = playingStatus_;
    playingStatus_ = kPlayerPlaying;
    streamPlayer_->play();
    if (oldStatus != kPlayerPlaying)
        callOptionalDelegateMethod(&SUPlaybackDelegate::suPlayerDidPlaying);
    reportTrackIfNew();
}

void SUSimplePlayer::pausePlayer()
{
    // Stamped here so the forced start counts 30 seconds from this pause.
    beginPauseTime_ = nowSeconds();
    playingStatus_ = kPlayerWaiting;
    streamPlayer_->pause();
}

void SUSimplePlayer::delayStartPlayer(double seconds)
{
    // No timer when the rate is already above 0 or while waiting, where checkBuffer decides.
    if (streamPlayer_->rate() > 0 || playingStatus_ == kPlayerWaiting)
        return;
    // Only one delayed restart is pending at a time.
    if (delayTimer_)
        delayTimer_->invalidate();
    std::weak_ptr<SUSimplePlayer> weak = weakAs<SUSimplePlayer>().lock();
    delayTimer_ = NSTimer::scheduledTimerWithTimeInterval(seconds, false, [weak](NSTimer&) {
        if (auto self = weak.lock())
            self->startPlayer();
    });
}

void SUSimplePlayer::callDelegateOnProgressChange(double fraction)
{
    // Percent truncates, so 0.406 is sent as 40.
    if (auto delegate = delegate_.lock())
        delegate->suPlayer(*this, static_cast<int32_t>(fraction * 100));
    log("callDelegateOnProgressChange:", "callDelegateOnProgressChange::percentage : {:f}", fraction);
}

void SUSimplePlayer::onRateChange(float rate)
{
    // A caller's pause (status 1) leaves the rate at 0 for good: only a drop while playing is recovered.
    if (rate != 0 || playingStatus_ != kPlayerPlaying || isTryToPlayFromBg_)
        return;
    log(kPlayerObserve, "rateDidChanged:: . . . PAUSE");
    // One restart attempt per drop until startPlayer clears the flag.
    isTryToPlayFromBg_ = true;
    // With less buffered, no timer is set and checkBuffer's re-issued play remains.
    if (getBufferTime() >= expectedBuffer_) {
        log(kPlayerObserve, "rateDidChanged:: . . . try to play...");
        delayStartPlayer(kRestartDelaySeconds);
    }
}

void SUSimplePlayer::onItemStatusChange(int status)
{
    log(kPlayerObserve, "itemStatusDidChanged::{}", status);
}

void SUSimplePlayer::onBufferEmptyChange(bool)
{
    log(kPlayerObserve, "onBufferEmpty:{:f}", getBufferTime());
}

void SUSimplePlayer::onLikelyToKeepUpChange()
{
    const double buffered = getBufferTime();
    auto item = streamPlayer_->currentItem();
    const bool likely = item && item->isPlaybackLikelyToKeepUp();
    log(kPlayerObserve, "onLikelyKeeUp:({:f}){}", buffered, likely ? "Yes" : "No");
    if (playingStatus_ == kPlayerPlaying && !likely) {
        log(kPlayerObserve, "onLikelyKeeUp::try to pause...");
        pausePlayer();
    } else if (playingStatus_ == kPlayerWaiting && (isCurrentItemLoaded() || buffered >= expectedBuffer_)) {
        log(kPlayerObserve, "onLikelyKeeUp::try to play...");
        startPlayer();
    }
}

void SUSimplePlayer::onCurrentItemChange(const std::shared_ptr<AVPlayerItem>& item, const std::any&)
{
    if (!item) {
        stopPlayer();
        return;
    }
    // While waiting, the track is left to startPlayer's reportTrackIfNew.
    if (playingStatus_ != kPlayerPlaying)
        return;
    const auto url = currentPlayingURL();
    log(kPlayerObserve, "itemDidChanged:: . . . ready to play:{}", url.value_or("(null)"));
    if (!url)
        return;
    lastPostPlayUrl_ = url;
    callDelegateOnTrackChange(*url);
}
