#pragma once

#include "platform/foundation/NSError.h"
#include "platform/foundation/NSObject.h"

#include <memory>
#include <string>

inline constexpr const char* AVFileTypeMPEGLayer3 = "public.mp3";

// Plays one sound file, decoded with libmpg123 when it is made, a number of times (-1: without
// end) at a volume. What it plays is kept as its state: whether it plays and how.
class AVAudioPlayer : public NSObject {
public:
    // Nothing, with the reason in `error`, when the file cannot be read as MP3 audio.
    static std::shared_ptr<AVAudioPlayer> initWithContentsOfURL(const std::string& url, const std::string& fileTypeHint,
        NSError* error);

    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int loops) { numberOfLoops_ = loops; }
    bool prepareToPlay();
    bool play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    double duration() const { return duration_; }

private:
    double duration_ = 0;
    float volume_ = 1.0f;
    int numberOfLoops_ = 0;
    bool playing_ = false;
};
