#pragma once

#include "platform/audio/AVAudioPlayer.h"
#include "platform/foundation/NSError.h"

#include <memory>
#include <optional>
#include <string>

// Keeps the application's audio alive in the background: a silent sound ("SharedUtilsBlank.mp3"
// of the library bundle) played without end at volume 0 under a play-and-record session that
// mixes with other audio and routes to the speaker.
class SUBackgroundPlayer {
public:
    static constexpr const char* kErrorDomain = "SharedUtilsErrorDomain";
    static constexpr int64_t kCategoryRefused = -2;

    // Made once per run; nothing when the silent sound is missing or unreadable.
    static std::shared_ptr<AVAudioPlayer> singleInstancePlayer();
    // A debugging aid that makes the loop audible: a number, or a numeric text (other text is 0).
    static void setDebugVolume(float volume);
    static void setDebugVolume(const std::string& volume);
    static std::optional<NSError> registerPlayRecordMixedAudioSession();
    static void startBackgoundPlayMode();
    static void stopBackgoundPlayMode();
};
