/*
 * Drives a queue of player items against the run-loop clock. Play, pause and session events set
 * the rate, and while the rate is above 0 a repeating timer calls render, which copies the frames
 * due from the current item's decoded samples to the output sink and moves its position. Every
 * change to the queue goes through setCurrent, which builds the new deque first, re-bases each
 * item's live position and attaches a change handler to a new current item. That handler forwards
 * the item's key changes under a "currentItem." prefix, and notify passes each key on to the
 * observers registered for it.
 */
#include "platform/audio/AVQueuePlayer.h"

#include "platform/audio/AVAudioSession.h"
#include "platform/audio/AudioSink.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/PlatformClock.h"

#include <algorithm>
#include <cmath>

using kovaline::PlatformClock;

namespace {

constexpr const char* kCurrentItemPrefix = "currentItem.";

// A null item becomes an empty std::any, so observers of "currentItem" get no value rather than a
// null pointer.
std::any itemValue(const std::shared_ptr<AVPlayerItem>& item)
{
    return item ? std::any(item) : std::any();
}

}

AVQueuePlayer::AVQueuePlayer()
    : session_(AVAudioSession::sharedInstance())
{
    // The handler captures this raw; the destructor removes it again through sessionObserver_.
    sessionObserver_ = session_->addPlaybackObserver([this](AVAudioSession::Event event) { onSession(static_cast<int>(event)); });
    becomeReady();
}

AVQueuePlayer::~AVQueuePlayer()
{
    // Each item's handler also captures this raw, so every queued item is detached before the
    // player goes away.
    session_->removePlaybackObserver(sessionObserver_);
    if (clock_)
        clock_->invalidate();
    for (const auto& item : items_)
        item->onChange_ = nullptr;
}

std::shared_ptr<AVPlayerItem> AVQueuePlayer::currentItem() const
{
    return items_.empty() ? nullptr : items_.front();
}

void AVQueuePlayer::play()
{
    // Refused silently, with no "rate" notification; after an interruption ends, only a new call
    // to play resumes.
    if (status_ == AVPlayerStatusFailed || session_->isInterrupted())
        return;
    setRate(1.0f);
}

void AVQueuePlayer::pause()
{
    setRate(0.0f);
}

void AVQueuePlayer::setRate(float rate)
{
    // Audio due at the old rate is heard before the rate changes.
    if (rate != rate_ && rate_ > 0)
        render();
    applyRate(rate);
}

// Unlike setRate it renders nothing first, so render and advanceToNextItem can call it from inside
// a tick without rendering again.
void AVQueuePlayer::applyRate(float rate)
{
    if (rate == rate_)
        return;
    rate_ = rate;
    if (rate_ > 0)
        startClock();
    else
        stopClock();
    if (auto item = currentItem())
        item->setLiveRate(rate_, lastRender_);
    notify("rate", NSKeyValueChange { rate_, {} });
}

void AVQueuePlayer::removeAllItems()
{
    setCurrent({}, currentItem());
}

// A null item only removes the current one, and the rate stays as it was even if the queue is left
// empty.
void AVQueuePlayer::replaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item)
{
    auto items = items_;
    if (!items.empty())
        items.pop_front();
    if (item)
        items.push_front(std::move(item));
    setCurrent(std::move(items), currentItem());
}

void AVQueuePlayer::insertItem(std::shared_ptr<AVPlayerItem> item, const std::shared_ptr<AVPlayerItem>& afterItem)
{
    if (!item)
        return;
    auto items = items_;
    if (!afterItem) {
        items.push_back(std::move(item));
    } else {
        auto found = std::find(items.begin(), items.end(), afterItem);
        if (found == items.end())
            return;
        items.insert(found + 1, std::move(item));
    }
    setCurrent(std::move(items), currentItem());
}

void AVQueuePlayer::advanceToNextItem()
{
    // Works on a copy, so setCurrent can compare the old queue with the new one.
    auto items = items_;
    if (!items.empty())
        items.pop_front();
    setCurrent(std::move(items), currentItem());
    // Stopping at an empty queue keeps the clock from ticking with nothing to play.
    if (items_.empty())
        applyRate(0.0f);
}

void AVQueuePlayer::setCurrent(std::deque<std::shared_ptr<AVPlayerItem>> items, const std::shared_ptr<AVPlayerItem>& old)
{
    // Every old item's live position is frozen at the last tick, and items that leave the queue
    // lose their handler so they stop reporting to this player.
    for (const auto& item : items_) {
        item->setLiveRate(0, lastRender_);
        if (std::find(items.begin(), items.end(), item) == items.end())
            item->onChange_ = nullptr;
    }
    items_ = std::move(items);
    if (auto current = currentItem())
        current->setLiveRate(rate_, PlatformClock::monotonic());
    auto current = currentItem();
    // Reordering behind an unchanged current item reports nothing.
    if (current == old)
        return;
    if (current)
        attach(current);
    notify("currentItem", NSKeyValueChange { itemValue(current), itemValue(old) });
    // An observer of "currentItem" may change the queue during that call; an item no longer
    // current then gets no key reports.
    if (current && currentItem() == current)
        current->notifyAll();
}

void AVQueuePlayer::attach(const std::shared_ptr<AVPlayerItem>& item)
{
    // Clears the fraction of a frame carried over from any earlier turn as current.
    item->renderCarry_ = 0;
    // A weak reference, because the item owns the handler and a strong one would keep it alive
    // forever.
    std::weak_ptr<AVPlayerItem> weak = item;
    item->onChange_ = [this, weak](const std::string& key, const NSKeyValueChange& change) {
        notify(kCurrentItemPrefix + key, change);
        auto item = weak.lock();
        if (key == "status" && item && item->status() == AVPlayerItemStatusFailed && currentItem() == item)
            advanceToNextItem();
    };
}

void AVQueuePlayer::becomeReady()
{
    std::weak_ptr<bool> alive = alive_;
    NSRunLoop::mainRunLoop().post([this, alive] {
        // alive_ dies with the player, and a media-services reset before this runs has already set
        // Failed, which must stay.
        if (alive.expired() || status_ != AVPlayerStatusUnknown)
            return;
        status_ = AVPlayerStatusReadyToPlay;
        notify("status", NSKeyValueChange { static_cast<int>(status_), {} });
    });
}

void AVQueuePlayer::seekToTime(CMTime time, std::function<void(bool finished)> completionHandler)
{
    auto item = currentItem();
    const double seconds = CMTimeGetSeconds(time);
    bool finished = false;
    if (item && item->sampleRate_ > 0 && !std::isnan(seconds) && seconds >= 0) {
        // For example 2.5 seconds at 44100 Hz gives frame 110250; a frame equal to framesLoaded,
        // the loaded end, is still accepted.
        const auto frame = static_cast<std::size_t>(std::llround(seconds * item->sampleRate_));
        if (frame <= item->framesLoaded()) {
            item->position_ = frame;
            finished = true;
        }
    }
    std::weak_ptr<AVQueuePlayer> weak = weakAs<AVQueuePlayer>().lock();
    // The completion always comes later on the main run loop, with false for a negative, NaN or
    // out-of-range time or an item with no audio yet.
    NSRunLoop::mainRunLoop().post([weak, item, finished, completionHandler = std::move(completionHandler)] {
        auto self = weak.lock();
        // An item moved to its very end has played: the queue goes on to the next one.
        if (self && finished && self->currentItem() == item && item->loadedAll_ && item->position_ >= item->framesLoaded())
            self->advanceToNextItem();
        if (completionHandler)
            completionHandler(finished);
    });
}

void AVQueuePlayer::startClock()
{
    if (clock_)
        return;
    // Starts counting from now, so the time spent paused is not rendered on the first tick.
    lastRender_ = PlatformClock::monotonic();
    std::weak_ptr<AVQueuePlayer> weak = weakAs<AVQueuePlayer>().lock();
    clock_ = NSTimer::scheduledTimerWithTimeInterval(kRenderInterval, true, [weak](NSTimer&) {
        if (auto self = weak.lock())
            self->render();
    });
}

void AVQueuePlayer::stopClock()
{
    if (!clock_)
        return;
    clock_->invalidate();
    clock_ = nullptr;
}

void AVQueuePlayer::render()
{
    const double now = PlatformClock::monotonic();
    // lastRender_ advances even when nothing is rendered, so idle time is never played later.
    const double elapsed = now - lastRender_;
    lastRender_ = now;
    auto item = currentItem();
    if (!item || rate_ <= 0 || item->status_ == AVPlayerItemStatusFailed)
        return;
    const std::size_t loaded = item->framesLoaded();
    if (item->sampleRate_ > 0) {
        // The fraction of a frame is carried to the next tick: 0.1 seconds at 11025 Hz is 1102.5,
        // so 1102 frames now and 1103 on the next tick.
        const double exact = elapsed * item->sampleRate_ * rate_ + item->renderCarry_;
        const auto wanted = static_cast<std::size_t>(exact);
        item->renderCarry_ = exact - static_cast<double>(wanted);
        // Capped at the frames loaded past the position; a position already beyond them yields 0.
        const std::size_t frames = std::min(wanted, loaded - std::min(item->position_, loaded));
        if (frames > 0) {
            const auto channels = static_cast<std::size_t>(item->channels_);
            // Samples are interleaved, so frame f of a c-channel item starts at sample f * c.
            std::vector<float> heard(item->samples_.begin() + static_cast<std::ptrdiff_t>(item->position_ * channels),
                item->samples_.begin() + static_cast<std::ptrdiff_t>((item->position_ + frames) * channels));
            const float volume = item->volume();
            if (volume != 1.0f)
                std::transform(heard.begin(), heard.end(), heard.begin(), [volume](float s) { return s * volume; });
            kovaline::AudioOutput::sink()->render(heard.data(), frames, item->channels_, item->sampleRate_);
            item->position_ += frames;
        }
    }
    // Re-bases the live position on this tick so readers between ticks extrapolate from here.
    item->setLiveRate(rate_, now);
    if (item->position_ < loaded) {
        item->updateBufferFlags();
        return;
    }
    if (item->loadedAll_) {
        advanceToNextItem();
        return;
    }
    // The loaded end of a source still loading stalls: rate 0 and the buffer flags updated, with
    // no move to the next item.
    applyRate(0.0f);
    item->updateBufferFlags();
}

void AVQueuePlayer::onSession(int event)
{
    switch (static_cast<AVAudioSession::Event>(event)) {
    case AVAudioSession::Event::InterruptionBegan:
        setRate(0.0f);
        break;
    case AVAudioSession::Event::InterruptionEnded:
        // Resuming is left to the next play call.
        break;
    case AVAudioSession::Event::MediaServicesReset:
        // Set before setRate, so play is refused from now on.
        status_ = AVPlayerStatusFailed;
        setRate(0.0f);
        notify("status", NSKeyValueChange { static_cast<int>(status_), {} });
        break;
    }
}

void AVQueuePlayer::addObserver(NSKeyValueObserver* observer, const std::string& keyPath, void* context)
{
    // Adding the same triple twice means two calls per change; removeObserver drops all matching
    // entries at once.
    observations_.push_back({ observer, keyPath, context });
}

void AVQueuePlayer::removeObserver(NSKeyValueObserver* observer, const std::string& keyPath, void* context)
{
    std::erase_if(observations_, [&](const Observation& o) {
        return o.observer == observer && o.keyPath == keyPath && o.context == context;
    });
}

void AVQueuePlayer::notify(const std::string& keyPath, const NSKeyValueChange& change)
{
    // Iterates a copy so an observer may add or remove observations during its callback.
    const auto observations = observations_;
    for (const auto& observation : observations) {
        if (observation.keyPath != keyPath)
            continue;
        // An observation removed by an earlier callback in this round is skipped; one added during
        // the round is not called until the next change.
        const bool stillObserving = std::any_of(observations_.begin(), observations_.end(), [&](const Observation& o) {
            return o.observer == observation.observer && o.keyPath == keyPath && o.context == observation.context;
        });
        if (stillObserving)
            observation.observer->observeValueForKeyPath(keyPath, this, change, observation.context);
    }
}
