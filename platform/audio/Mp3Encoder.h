#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kovaline {

// Encodes 16-bit interleaved PCM into an MP3 stream with LAME, piece by piece: each call gives
// the bytes completed so far, `finish` the rest. A constant bit rate, no tag frame, so that
// the pieces can be appended to a file as they come.
class Mp3Encoder {
public:
    Mp3Encoder(int sampleRate, int channels, int kilobitsPerSecond = 128);
    ~Mp3Encoder();
    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;

    bool isValid() const { return lame_ != nullptr; }
    // Empty with an error when the encoder failed; `failed` tells the two apart.
    std::string encode(const int16_t* interleaved, std::size_t frames);
    std::string finish();
    bool failed() const { return failed_; }

private:
    void* lame_ = nullptr;
    int channels_;
    bool failed_ = false;
    bool finished_ = false;
};

}
