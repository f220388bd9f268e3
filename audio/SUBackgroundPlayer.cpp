/*
 * Plays a silent looping sound to keep background audio running. `singleInstancePlayer` builds the
 * player once per process from the bundled resource and shares it. The start and stop calls and
 * the volume setters all use that one shared player. Starting also configures the audio session
 * first, and any step that fails is logged.
 */
#include "audio/SUBackgroundPlayer.h"

#include "platform/audio/AVAudioSession.h"
#include "platform/foundation/SharedInstances.h"
#include "shared_utils/foundation/SUInnerBundleUtils.h"
#include "shared_utils/log/SULog.h"

#include <cstdlib>
#include <mutex>

namespace {

constexpr const char* kSilentSound = "SharedUtilsBlank";
constexpr const char* kSilentSoundType = "mp3";
constexpr int kEndless = -1;
constexpr int32_t kDebugLevel = 1;
constexpr int32_t kWarnLevel = 3;
// A four-character route code, passed as a 32-bit value to the speaker override below.
constexpr uint32_t kSpeakerRoute = fourCharCode("spkr");

struct SilentPlayer {
    std::once_flag made;
    std::shared_ptr<AVAudioPlayer> player;
};

std::string tag(const char* operation)
{
    return std::string("SUBackgroundPlayer (+[SUBackgroundPlayer ") + operation + "])";
}

}

std::shared_ptr<AVAudioPlayer> SUBackgroundPlayer::singleInstancePlayer()
{
    auto silent = kovaline::sharedInstance<SilentPlayer>();
    // Runs once even when loading fails: a missing resource leaves the player empty for the rest
    // of the run and is not retried.
    std::call_once(silent->made, [&] {
        const auto path = SUInnerBundleUtils::sharedUtilsBundle()->pathForResource(kSilentSound, kSilentSoundType);
        if (!path)
            return;
        auto player = AVAudioPlayer::initWithContentsOfURL("file://" + *path, AVFileTypeMPEGLayer3, nullptr);
        if (!player)
            return;
        player->setVolume(0);
        // A loop count of -1 repeats the sound until it is stopped.
        player->setNumberOfLoops(kEndless);
        silent->player = std::move(player);
    });
    return silent->player;
}

void SUBackgroundPlayer::setDebugVolume(float volume)
{
    if (auto player = singleInstancePlayer())
        player->setVolume(volume);
}

void SUBackgroundPlayer::setDebugVolume(const std::string& volume)
{
    // Reads a leading number: "0.5" gives 0.5, and text with no leading number gives 0.
    setDebugVolume(std::strtof(volume.c_str(), nullptr));
}

std::optional<NSError> SUBackgroundPlayer::registerPlayRecordMixedAudioSession()
{
    auto session = AVAudioSession::sharedInstance();
    NSError error;
    const bool categorySet = session->setCategory(AVAudioSessionCategoryPlayAndRecord, AVAudioSessionCategoryOptionMixWithOthers, &error);
    const uint32_t route = kSpeakerRoute;
    // The speaker override is applied before the category result is checked, so it is set even
    // when `setCategory` fails.
    AudioSessionSetProperty(kAudioSessionProperty_OverrideCategoryDefaultToSpeaker, sizeof route, &route);
    if (!categorySet) {
        SULog::logLevel(kDebugLevel, tag("registerPlayRecordMixedAudioSession"), "audio session setCategory issue.... : {}",
            error.description());
        // A category failure returns this converter's own domain and code, while an activation
        // failure returns the session's own error.
        return NSError(kErrorDomain, kCategoryRefused, "AVAudioSession setCategory fail.");
    }
    if (!session->setActive(true, &error)) {
        SULog::logLevel(kDebugLevel, tag("registerPlayRecordMixedAudioSession"), "audio session setActive issue.... : {}",
            error.description());
        return error;
    }
    return std::nullopt;
}

void SUBackgroundPlayer::startBackgoundPlayMode()
{
    registerPlayRecordMixedAudioSession();
    auto player = singleInstancePlayer();
    // A missing player and a failed `prepareToPlay` both end in the warning below.
    if (player && player->prepareToPlay()) {
        player->play();
        return;
    }
    SULog::logLevel(kWarnLevel, tag("startBackgoundPlayMode"), "startBackgoundPlayMode failed .... ");
}

void SUBackgroundPlayer::stopBackgoundPlayMode()
{
    if (auto player = singleInstancePlayer())
        player->stop();
}
