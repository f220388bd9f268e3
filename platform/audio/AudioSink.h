#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace kovaline {

// Where played audio goes in place of a loudspeaker: the players hand it what would be heard,
// as interleaved float samples, at the pace of the run loop's clock.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void render(const float* samples, std::size_t frames, int channels, int sampleRate) = 0;
};

// Hears nothing; counts the frames it was given.
class NullAudioSink : public AudioSink {
public:
    void render(const float* samples, std::size_t frames, int channels, int sampleRate) override;
    uint64_t framesRendered() const;

private:
    mutable std::mutex mutex_;
    uint64_t frames_ = 0;
};

// Writes what would be heard to a 32-bit float WAV file, so that it can be compared sample by
// sample with the source. The format is taken from the first audio rendered; audio of another
// format afterwards is dropped. The file is complete once the sink is destroyed or closed.
class WavFileAudioSink : public AudioSink {
public:
    explicit WavFileAudioSink(std::string path);
    ~WavFileAudioSink() override;

    void render(const float* samples, std::size_t frames, int channels, int sampleRate) override;
    void close();

private:
    std::mutex mutex_;
    const std::string path_;
    void* file_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
};

// The device output of the process: the sink every player renders into (a null sink unless a
// test or the application sets another).
class AudioOutput {
public:
    static std::shared_ptr<AudioSink> sink();
    static void setSink(std::shared_ptr<AudioSink> sink);
};

}
