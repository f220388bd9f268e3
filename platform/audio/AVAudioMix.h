#pragma once

#include "platform/audio/CMTime.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The volume of one track from given times on.
class AVMutableAudioMixInputParameters {
public:
    static std::shared_ptr<AVMutableAudioMixInputParameters> audioMixInputParameters()
    {
        return std::make_shared<AVMutableAudioMixInputParameters>();
    }

    void setVolume(float volume, CMTime atTime);
    void setTrackID(int32_t trackID) { trackID_ = trackID; }
    int32_t trackID() const { return trackID_; }
    // The volume that applies at the time: the last one set at or before it, 1.0 before any.
    float volumeAtTime(CMTime time) const;

private:
    int32_t trackID_ = 0;
    std::vector<std::pair<CMTime, float>> volumes_;
};

// The mix applied to an item's tracks when it plays.
class AVMutableAudioMix {
public:
    static std::shared_ptr<AVMutableAudioMix> audioMix() { return std::make_shared<AVMutableAudioMix>(); }

    void setInputParameters(std::vector<std::shared_ptr<AVMutableAudioMixInputParameters>> parameters)
    {
        inputParameters_ = std::move(parameters);
    }
    const std::vector<std::shared_ptr<AVMutableAudioMixInputParameters>>& inputParameters() const
    {
        return inputParameters_;
    }

private:
    std::vector<std::shared_ptr<AVMutableAudioMixInputParameters>> inputParameters_;
};
