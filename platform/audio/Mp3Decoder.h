#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// Decodes an MP3 stream fed in pieces of any size into interleaved 32-bit float samples.
// Junk before the first frame is skipped, as players do; the format is known from the first
// decoded frame on.
//
//   Mp3Decoder decoder;
//   decoder.feed(bytes, size, pcm);   // appends what the bytes completed
//   if (decoder.hasFormat()) use(decoder.sampleRate(), decoder.channels());
class Mp3Decoder {
public:
    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // False when the decoder broke on the data; what was decoded before stays valid.
    bool feed(const void* bytes, std::size_t size, std::vector<float>& pcm);

    bool hasFormat() const { return sampleRate_ > 0; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // A whole stream at once; empty when it holds no MP3 audio.
    struct Decoded {
        std::vector<float> samples;
        int sampleRate = 0;
        int channels = 0;
    };
    static Decoded decodeAll(const std::string& bytes);

private:
    bool drain(std::vector<float>& pcm);

    struct Handle;
    std::unique_ptr<Handle> handle_;
    int sampleRate_ = 0;
    int channels_ = 0;
};

}
