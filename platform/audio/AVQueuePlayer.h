#pragma once

#include "platform/audio/AVPlayerItem.h"
#include "platform/audio/CMTime.h"
#include "platform/audio/NSKeyValueObserving.h"
#include "platform/foundation/NSObject.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AVAudioSession;
class NSTimer;

enum AVPlayerStatus : int {
    AVPlayerStatusUnknown = 0,
    AVPlayerStatusReadyToPlay = 1,
    AVPlayerStatusFailed = 2,
};

// Plays a queue of items one after another (ready to play from the first turn of the run loop
// after it is made) into the process's audio output, clocked by the
// run loop: while the rate is above 0 a 0.1-second render tick hands the audio due since the
// last tick to the output sink. Reaching the loaded end of an item that is still loading
// stalls playback (rate 0, buffer empty); reaching the end of a loaded item moves to the next
// one, and the rate falls to 0 when none is left. An item that fails is skipped. An audio
// session interruption pauses the player and refuses play until it ends; a media-services
// reset makes it fail for good.
//
// Observable key paths: "rate", "status", "currentItem" (new and old), and "currentItem.status",
// ".duration", ".loadedTimeRanges", ".playbackBufferFull", ".playbackBufferEmpty",
// ".playbackLikelyToKeepUp", ".error", also reported for a new current item.
class AVQueuePlayer : public NSObject {
public:
    static constexpr double kRenderInterval = 0.1;

    AVQueuePlayer();
    ~AVQueuePlayer() override;

    void play();
    void pause();
    float rate() const { return rate_; }
    AVPlayerStatus status() const { return status_; }

    std::shared_ptr<AVPlayerItem> currentItem() const;
    std::vector<std::shared_ptr<AVPlayerItem>> items() const { return { items_.begin(), items_.end() }; }
    void removeAllItems();
    void replaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item);
    // After the given item, or at the end when it is null; an item not in the queue inserts nothing.
    void insertItem(std::shared_ptr<AVPlayerItem> item, const std::shared_ptr<AVPlayerItem>& afterItem);
    // Moves the current item's play position within its loaded audio; the completion (on the main
    // queue) tells whether it moved. Moving a loaded item to its end moves the queue on.
    void seekToTime(CMTime time, std::function<void(bool finished)> completionHandler);

    void addObserver(NSKeyValueObserver* observer, const std::string& keyPath, void* context);
    void removeObserver(NSKeyValueObserver* observer, const std::string& keyPath, void* context);

private:
    struct Observation {
        NSKeyValueObserver* observer;
        std::string keyPath;
        void* context;
    };

    void notify(const std::string& keyPath, const NSKeyValueChange& change);
    void setRate(float rate);
    void applyRate(float rate);
    void setCurrent(std::deque<std::shared_ptr<AVPlayerItem>> items, const std::shared_ptr<AVPlayerItem>& old);
    void attach(const std::shared_ptr<AVPlayerItem>& item);
    void advanceToNextItem();
    void becomeReady();
    void startClock();
    void stopClock();
    void render();
    void onSession(int event);

    float rate_ = 0;
    AVPlayerStatus status_ = AVPlayerStatusUnknown;
    std::deque<std::shared_ptr<AVPlayerItem>> items_;
    std::vector<Observation> observations_;
    std::shared_ptr<NSTimer> clock_;
    double lastRender_ = 0;
    std::shared_ptr<AVAudioSession> session_;
    uint64_t sessionObserver_ = 0;
    // Tells work posted from the constructor whether the player still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
