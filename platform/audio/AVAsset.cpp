/*
 * Returns copies of the tracks whose media type string matches exactly, in track order.
 */
#include "platform/audio/AVAsset.h"

std::vector<AVAssetTrack> AVAsset::tracksWithMediaType(const std::string& mediaType) const
{
    std::vector<AVAssetTrack> found;
    for (const auto& track : tracks_) {
        if (track.mediaType == mediaType)
            found.push_back(track);
    }
    return found;
}
