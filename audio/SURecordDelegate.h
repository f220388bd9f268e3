#pragma once

#include "platform/foundation/NSError.h"

#include <cstdint>

// What the microphone recorder reports: start and stop on the main thread, the captured bytes
// on the audio queue's thread (valid only during the call).
class SURecordDelegate {
public:
    virtual ~SURecordDelegate() = default;
    virtual void recorderDidStartRecording() = 0;
    virtual void recorderDidStopRecording() = 0;
    virtual void recorderDidGetError(const NSError& error) = 0;
    virtual void recorderDidGetRecordBytes(const void* bytes, uint64_t length) = 0;
};
