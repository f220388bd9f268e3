#pragma once

#include "audio/StreamPlayerBase.h"

#include "platform/uikit/UIApplication.h"

#include <cstdint>
#include <memory>

// The stream player that leaves stalls to the platform: it starts when the current item's
// buffer is full and likely to keep up, restarts when the buffer recovers after running empty,
// and holds one background task while the buffer is empty in the background. It has no time
// thresholds and no forced start; pause and resume leave its status alone.
class SUSimpleAudioPlayer : public kovaline::StreamPlayerBase {
public:
    SUSimpleAudioPlayer();
    explicit SUSimpleAudioPlayer(uint32_t audioType);
    ~SUSimpleAudioPlayer() override;

    void playURLCollection(const std::vector<std::optional<std::string>>& urls, bool repeat) override;
    void pause() override;
    void resume() override;
    void reset() override;

    // The background task held while the buffer is empty; 0 when none.
    UIBackgroundTaskIdentifier bgTaskId() const { return bgTaskId_; }

private:
    void checkBuffer() override;
    void startPlayer();
    void endBackgroundTask();

    void onRateChange(float rate) override;
    void onItemStatusChange(int status) override;
    void onBufferEmptyChange(bool empty) override;
    void onLikelyToKeepUpChange() override;
    void onCurrentItemChange(const std::shared_ptr<AVPlayerItem>& item, const std::any& newValue) override;

    bool bufferMaybeEmputy_ = false;
    UIBackgroundTaskIdentifier bgTaskId_ = UIBackgroundTaskInvalid;
};
