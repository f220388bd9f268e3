#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SUPlaybackDelegate;

// What a stream player offers: a list of sources (network addresses or file paths) played
// one after another, with pause, volume and the current track.
class SUPlayer {
public:
    virtual ~SUPlayer() = default;

    // Nothing for nil.
    virtual void playUrl(const std::optional<std::string>& url) = 0;
    // Empty or nil entries are skipped; the repeat flag has no effect.
    virtual void playURLCollection(const std::vector<std::optional<std::string>>& urls, bool repeat) = 0;
    virtual std::optional<std::string> currentPlayingURL() const = 0;
    virtual void stop() = 0;
    virtual void stop(bool immediately) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void mute() = 0;
    virtual void unmute() = 0;
    virtual int32_t currentFileLength() const = 0;
    virtual void reconnetWithUrl(const std::optional<std::string>& url) = 0;
    virtual void reset() = 0;
    virtual float getBufferTime() = 0;
    virtual void playNext() = 0;
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual std::shared_ptr<SUPlaybackDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<SUPlaybackDelegate> delegate) = 0;
};
