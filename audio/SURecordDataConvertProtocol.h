#pragma once

#include "platform/foundation/NSError.h"

#include <memory>
#include <string>

// Where a converter sends what it made: encoded bytes to append in order, or its failure; from
// any thread.
class SURecordDataConverterDelegate {
public:
    virtual ~SURecordDataConverterDelegate() = default;
    virtual void didGetConvertData(const std::string& data) = 0;
    virtual void didGetConvertError(const NSError& error) = 0;
};

// Turns captured PCM (44.1 kHz, 16-bit signed little-endian, 2 interleaved channels) into the
// bytes of the recording file. Any object offering these operations can be plugged in.
class SURecordDataConvertProtocol {
public:
    virtual ~SURecordDataConvertProtocol() = default;
    virtual void setDelegate(std::weak_ptr<SURecordDataConverterDelegate> delegate) = 0;
    // Before every recording.
    virtual void reset() = 0;
    // One captured buffer, on the audio queue's thread, in capture order.
    virtual void pushPCMData(const std::string& data) = 0;
    // Once when the recording ends, on the main thread.
    virtual void stopConvert() = 0;
};
