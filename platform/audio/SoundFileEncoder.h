#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kovaline {

// Encodes 16-bit interleaved PCM into a sound file in memory with libsndfile: WAV (16-bit PCM),
// FLAC or Ogg Vorbis. These formats rewrite their header when they end, so the whole file
// comes out of `finish`.
class SoundFileEncoder {
public:
    enum class Format { Wav, Flac, OggVorbis };

    SoundFileEncoder(Format format, int sampleRate, int channels);
    ~SoundFileEncoder();
    SoundFileEncoder(const SoundFileEncoder&) = delete;
    SoundFileEncoder& operator=(const SoundFileEncoder&) = delete;

    bool isValid() const;
    // False when libsndfile refused the samples.
    bool encode(const int16_t* interleaved, std::size_t frames);
    std::string finish();

    // The file being written, in memory.
    struct Memory;

private:
    std::unique_ptr<Memory> memory_;
    void* file_ = nullptr;
};

}
