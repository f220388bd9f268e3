/*
 * Opens a sound file by decoding it fully when the player is made, keeping only its duration.
 * Playing sets a flag and makes no sound; it succeeds only when the file decoded to some samples.
 */
#include "platform/audio/AVAudioPlayer.h"

#include "platform/audio/Mp3Decoder.h"
#include "platform/foundation/NSFileManager.h"

namespace {

constexpr const char* kFileScheme = "file://";
constexpr const char* kOSStatusErrorDomain = "NSOSStatusErrorDomain";
constexpr int64_t kFileNotFound = -43;
constexpr int64_t kUnsupportedFile = 1954115647;

}

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::initWithContentsOfURL(const std::string& url, const std::string&, NSError* error)
{
    const std::string scheme = kFileScheme;
    const std::string path = url.starts_with(scheme) ? url.substr(scheme.size()) : url;
    const auto bytes = NSFileManager::defaultManager().contentsAtPath(path);
    if (!bytes) {
        if (error)
            *error = NSError(kOSStatusErrorDomain, kFileNotFound, "The file could not be found.");
        return nullptr;
    }
    const auto decoded = kovaline::Mp3Decoder::decodeAll(*bytes);
    if (decoded.samples.empty()) {
        if (error)
            *error = NSError(kOSStatusErrorDomain, kUnsupportedFile, "The file is not MP3 audio.");
        return nullptr;
    }
    auto player = std::make_shared<AVAudioPlayer>();
    // Seconds = samples ÷ channels ÷ rate: 88200 samples in stereo at 44100 Hz give 1.0 second.
    player->duration_ = static_cast<double>(decoded.samples.size()) / decoded.channels / decoded.sampleRate;
    return player;
}

bool AVAudioPlayer::prepareToPlay()
{
    // True only for a file that decoded to a positive duration, so play fails for nothing else.
    return duration_ > 0;
}

bool AVAudioPlayer::play()
{
    playing_ = prepareToPlay();
    return playing_;
}
