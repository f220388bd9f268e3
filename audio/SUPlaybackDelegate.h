#pragma once

#include <cstdint>
#include <string>

class SUPlayer;

// What a stream player reports; every report is optional.
class SUPlaybackDelegate {
public:
    virtual ~SUPlaybackDelegate() = default;

    virtual void suPlayerDidStart(SUPlayer&) { }
    virtual void suPlayerDidBuffering(SUPlayer&) { }
    virtual void suPlayerDidPlaying(SUPlayer&) { }
    virtual void suPlayerDidPause(SUPlayer&) { }
    virtual void suPlayerDidResume(SUPlayer&) { }
    virtual void suPlayerDidStop(SUPlayer&) { }
    virtual void suPlayerDidFailed(SUPlayer&) { }
    virtual void suPlayerDidReconnect(SUPlayer&) { }
    // The current item's duration in seconds.
    virtual void suPlayer(SUPlayer&, float) { }
    // The buffered share of the wanted buffer, in percent.
    virtual void suPlayer(SUPlayer&, int32_t) { }
    // The address of the track now playing.
    virtual void suPlayer(SUPlayer&, const std::string&) { }
};
