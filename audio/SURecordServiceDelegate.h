#pragma once

#include "platform/foundation/NSError.h"

// What the recording service reports, on the main thread. The level reports are optional.
class SURecordServiceDelegate {
public:
    virtual ~SURecordServiceDelegate() = default;
    virtual void didStartRecordService() = 0;
    virtual void didStopRecordService() = 0;
    virtual void durationOnRecording(double seconds) = 0;
    virtual void didGetRecordException(const NSError& error) = 0;
    // The mean level in dB + 80, at most 200, every 0.3 s.
    virtual void levelMeterOnRecording(float) { }
    // The level on the 0 to 120 scale, every 0.3 s.
    virtual void dbOnRecording(float) { }
    // The mean average and peak power in dB, every 0.3 s.
    virtual void averagePower(float, float) { }
};
