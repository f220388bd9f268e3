/*
 * Keeps one shared input state that the setters choose and read consumes, both under the same
 * mutex. Each read advances that state. The tone phase moves by 2π·frequency/sampleRate per frame,
 * and the file position moves by fileRate/sampleRate frames, so a file is resampled by taking the
 * frame at the truncated position. Past the end of the file, read yields zeros, as it does for
 * silence.
 */
#include "platform/audio/Microphone.h"

#include "platform/foundation/SharedInstances.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

namespace kovaline {
namespace {

struct Input {
    enum class Kind { Silence, Tone, File };
    std::mutex mutex;
    Kind kind = Kind::Silence;
    double frequency = 0;
    double amplitude = 0;
    double phase = 0;
    std::vector<float> file;
    int fileChannels = 0;
    int fileRate = 0;
    double filePosition = 0;
};

int16_t toSample(double value)
{
    // Clamps to full scale before scaling: 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives
    // 16383.5, which rounds to 16384.
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
}

}

void Microphone::setSilence()
{
    auto input = sharedInstance<Input>();
    std::lock_guard lock(input->mutex);
    input->kind = Input::Kind::Silence;
}

void Microphone::setTone(double frequency, double amplitude)
{
    auto input = sharedInstance<Input>();
    std::lock_guard lock(input->mutex);
    input->kind = Input::Kind::Tone;
    input->frequency = frequency;
    input->amplitude = amplitude;
}

bool Microphone::setSoundFile(const std::string& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    // Sized from the header's frame count; if fewer frames are read, the rest stays zero.
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    auto input = sharedInstance<Input>();
    std::lock_guard lock(input->mutex);
    input->kind = Input::Kind::File;
    input->file = std::move(samples);
    input->fileChannels = info.channels;
    input->fileRate = info.samplerate;
    // A new file always starts from its first frame.
    input->filePosition = 0;
    return true;
}

void Microphone::read(int16_t* samples, std::size_t frames, int channels, double sampleRate)
{
    auto input = sharedInstance<Input>();
    std::lock_guard lock(input->mutex);
    const auto width = static_cast<std::size_t>(channels);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (std::size_t c = 0; c < width; ++c) {
            double value = 0;
            if (input->kind == Input::Kind::Tone) {
                value = input->amplitude * std::sin(input->phase);
            } else if (input->kind == Input::Kind::File) {
                // The nearest frame of the file at its own rate; a mono file feeds every channel.
                const auto at = static_cast<std::size_t>(input->filePosition);
                const auto fileChannels = static_cast<std::size_t>(input->fileChannels);
                // Channels beyond the file's own repeat its last channel: a stereo file read as
                // four channels feeds channels 2 and 3 from its right channel.
                const std::size_t index = at * fileChannels + std::min(c, fileChannels - 1);
                value = index < input->file.size() ? input->file[index] : 0;
            }
            samples[frame * width + c] = toSample(value);
        }
        // The phase advances even during silence or file playback, so a later tone goes on from
        // the advanced phase; 1000 Hz read at 48000 Hz moves it 2π/48 per frame.
        input->phase = std::fmod(input->phase + 2 * std::numbers::pi * input->frequency / sampleRate, 2 * std::numbers::pi);
        if (input->kind == Input::Kind::File)
            input->filePosition += input->fileRate / sampleRate;
    }
}

}
