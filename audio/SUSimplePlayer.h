#pragma once

#include "audio/StreamPlayerBase.h"

#include <cstdint>
#include <memory>

class NSTimer;

// The stream player that supervises buffering itself: it waits until `expectedBuffer` seconds
// are buffered, pauses when less than 2 seconds are left, forces a start after 30 seconds of
// waiting, and moves to the next source when the buffer stays the same for over 30 seconds.
//
//   auto player = std::make_shared<SUSimplePlayer>();
//   player->setDelegate(listener);
//   player->playURLCollection({ "http://host/a.mp3", "/path/b.mp3" }, false);
class SUSimplePlayer : public kovaline::StreamPlayerBase {
public:
    static constexpr int32_t kDefaultExpectedBuffer = 5;
    static constexpr double kLowBufferSeconds = 2.0;
    static constexpr double kStallSeconds = 30.0;
    static constexpr double kForceStartSeconds = 30.0;
    static constexpr double kRestartDelaySeconds = 5.0;

    SUSimplePlayer();
    explicit SUSimplePlayer(uint32_t audioType);
    ~SUSimplePlayer() override;

    void playURLCollection(const std::vector<std::optional<std::string>>& urls, bool repeat) override;
    void pause() override;
    void resume() override;
    void reset() override;
    // The play position in seconds; 0 when indefinite, not a number without a current item.
    double currentPlayedTime() const;

private:
    void checkBuffer() override;
    bool checkTimeoutForceStart();
    void startPlayer();
    void pausePlayer();
    void delayStartPlayer(double seconds);
    void callDelegateOnProgressChange(double fraction);

    void onRateChange(float rate) override;
    void onItemStatusChange(int status) override;
    void onBufferEmptyChange(bool empty) override;
    void onLikelyToKeepUpChange() override;
    void onCurrentItemChange(const std::shared_ptr<AVPlayerItem>& item, const std::any& newValue) override;

    double lastLoadProg_ = 0;
    bool isTryToPlayFromBg_ = false;
    std::shared_ptr<NSTimer> delayTimer_;
    double beginPauseTime_ = 0;
    double lastCallPlayingTime_ = 0;
    double lastBuffer_ = 0;
    double lastBufferTime_ = 0;
};
