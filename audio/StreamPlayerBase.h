#pragma once

#include "audio/SUPlaybackDelegate.h"
#include "audio/SUPlayer.h"
#include "platform/audio/AVQueuePlayer.h"
#include "platform/audio/CMTime.h"
#include "platform/audio/NSKeyValueObserving.h"
#include "platform/foundation/NSObject.h"
#include "shared_utils/log/SULog.h"

#include <fmt/format.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NSTimer;

namespace kovaline {

// What the two stream players share: the queue player and its ten observations, the sources
// turned into queued items, the buffer and length readings, the volume mix, the 0.5-second
// watchdog, the track report and the delegate. Each player supplies its own states and its
// reactions to the observed key paths.
class StreamPlayerBase : public NSObject, public SUPlayer, public NSKeyValueObserver {
public:
    static constexpr double kWatchdogInterval = 0.5;

    void playUrl(const std::optional<std::string>& url) override;
    std::optional<std::string> currentPlayingURL() const override;
    void stop() override;
    void stop(bool immediately) override;
    void mute() override;
    void unmute() override;
    int32_t currentFileLength() const override;
    void reconnetWithUrl(const std::optional<std::string>& url) override;
    float getBufferTime() override;
    void playNext() override;
    float volume() const override { return volume_; }
    void setVolume(float volume) override;
    std::shared_ptr<SUPlaybackDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SUPlaybackDelegate> delegate) override { delegate_ = std::move(delegate); }

    int32_t expectedBuffer() const { return expectedBuffer_; }
    void setExpectedBuffer(int32_t seconds) { expectedBuffer_ = seconds; }
    bool isStopped() const { return playingStatus_ == 0; }

protected:
    StreamPlayerBase(int32_t expectedBuffer, std::string logPrefix);
    ~StreamPlayerBase() override;

    void observeValueForKeyPath(const std::string& keyPath, const void* object, const NSKeyValueChange& change,
        void* context) override;

    // The entries that are non-empty strings, in order.
    static std::vector<std::string> usableSources(const std::vector<std::optional<std::string>>& urls);
    // Replaces the queue by one item per source, in order.
    void queueItems(const std::vector<std::string>& sources);
    bool isCurrentItemLoaded() const;
    void applyVolume(float volume);
    void startWatchdog();
    void cancelWatchdog();
    // Clears the queue without taking it for a queue that ran out.
    void removeQueuedItems();
    void callDelegateOnTrackChange(const std::string& url);
    void reportTrackIfNew();

    template <class Callback>
    void callOptionalDelegateMethod(Callback callback)
    {
        if (auto delegate = delegate_.lock())
            (delegate.get()->*callback)(*this);
    }

    // A DEBUG line tagged with the class and operation, its text after the player's prefix.
    template <class... Args>
    void log(std::string_view operation, fmt::format_string<Args...> format, Args&&... args) const
    {
        SULog::logLevel(kDebugLevel, tag(operation), "{}{}", logPrefix_, fmt::format(format, std::forward<Args>(args)...));
    }
    std::string tag(std::string_view operation) const;

    virtual void checkBuffer() = 0;
    void stopPlayer();
    virtual void onRateChange(float rate) = 0;
    virtual void onPlayerStatusChange(int status);
    virtual void onItemStatusChange(int status) = 0;
    virtual void onBufferEmptyChange(bool empty) = 0;
    virtual void onLikelyToKeepUpChange() = 0;
    // After the common part of an item change (log, volume on the new item).
    virtual void onCurrentItemChange(const std::shared_ptr<AVPlayerItem>& item, const std::any& newValue) = 0;

    static constexpr int32_t kDebugLevel = 1;

    std::shared_ptr<AVQueuePlayer> streamPlayer_ = std::make_shared<AVQueuePlayer>();
    int32_t playingStatus_ = 0;
    float lastVolume_ = 0;
    CMTimeRange lastTimerange_ = kCMTimeRangeZero;
    std::shared_ptr<NSTimer> playerDaemon_;
    std::optional<std::string> lastPostPlayUrl_;
    float volume_ = 1.0f;
    int32_t expectedBuffer_;
    std::weak_ptr<SUPlaybackDelegate> delegate_;

private:
    void onCurrentItem(const NSKeyValueChange& change);
    void onDuration(const NSKeyValueChange& change);
    void onLoadedTimeRanges(const NSKeyValueChange& change);

    const std::string logPrefix_;
    bool clearingQueue_ = false;
};

// "<AVPlayerItem: 0x...>" for an item, "(null)" for none, as the platform prints objects.
std::string describeItem(const std::any& value);

}
