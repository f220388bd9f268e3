/*
 * Keeps one track's volume changes in time order and looks up the volume in force at a time.
 */
#include "platform/audio/AVAudioMix.h"

#include <algorithm>

void AVMutableAudioMixInputParameters::setVolume(float volume, CMTime atTime)
{
    volumes_.emplace_back(atTime, volume);
    // A stable sort keeps insertion order for equal times, so a later volume set at the same time
    // wins in volumeAtTime.
    std::stable_sort(volumes_.begin(), volumes_.end(),
        [](const auto& a, const auto& b) { return CMTimeGetSeconds(a.first) < CMTimeGetSeconds(b.first); });
}

float AVMutableAudioMixInputParameters::volumeAtTime(CMTime time) const
{
    const double seconds = CMTimeGetSeconds(time);
    float volume = 1.0f;
    for (const auto& [at, value] : volumes_) {
        if (CMTimeGetSeconds(at) <= seconds)
            volume = value;
    }
    return volume;
}
