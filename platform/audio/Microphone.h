#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kovaline {

// What the microphone hears: silence, a sine tone or the samples of a sound file, as tests and
// the console choose. Safe to use from any thread; the audio queue reads it on its own.
class Microphone {
public:
    static void setSilence();
    // Amplitude 0 to 1 of full scale; the tone goes on from its phase when changed.
    static void setTone(double frequency, double amplitude);
    // False when the file cannot be read; the file plays once, then silence.
    static bool setSoundFile(const std::string& path);

    // Interleaved 16-bit frames at the rate and channel count asked for.
    static void read(int16_t* samples, std::size_t frames, int channels, double sampleRate);
};

}
