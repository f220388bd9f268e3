/*
 * Owns one LAME encoder set to a constant bit rate with no VBR tag, kept only for one or two
 * channels; on bad parameters lame_ stays null and every call returns empty. encode writes each
 * block into a buffer sized by LAME's bound, using the interleaved call for stereo and the
 * single-channel call for mono. finish flushes the remaining frames once, after which encode also
 * returns empty.
 */
#include "platform/audio/Mp3Encoder.h"

#include <lame/lame.h>

#include <vector>

namespace kovaline {
namespace {

// LAME's own bound of the output for a number of samples.
std::size_t outputBound(std::size_t frames)
{
    // For 1152 frames: 1152*5/4 + 7200 = 8640 bytes.
    return frames * 5 / 4 + 7200;
}

lame_global_flags* flags(void* lame)
{
    return static_cast<lame_global_flags*>(lame);
}

}

Mp3Encoder::Mp3Encoder(int sampleRate, int channels, int kilobitsPerSecond)
    : channels_(channels)
{
    lame_global_flags* gf = lame_init();
    if (!gf)
        return;
    lame_set_in_samplerate(gf, sampleRate);
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_num_channels(gf, channels);
    lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(gf, kilobitsPerSecond);
    lame_set_bWriteVbrTag(gf, 0);
    // Channel counts outside 1 and 2 are refused after setup, and the flags are closed so that
    // nothing is left allocated.
    if (channels < 1 || channels > 2 || lame_init_params(gf) < 0) {
        lame_close(gf);
        return;
    }
    lame_ = gf;
}

Mp3Encoder::~Mp3Encoder()
{
    if (lame_)
        lame_close(flags(lame_));
}

std::string Mp3Encoder::encode(const int16_t* interleaved, std::size_t frames)
{
    if (!lame_ || finished_ || frames == 0)
        return {};
    std::vector<unsigned char> out(outputBound(frames));
    int written = 0;
    if (channels_ == 2) {
        written = lame_encode_buffer_interleaved(flags(lame_), const_cast<short*>(interleaved), static_cast<int>(frames),
            out.data(), static_cast<int>(out.size()));
    } else {
        // The mono path passes the samples as the left channel and no right channel.
        written = lame_encode_buffer(flags(lame_), interleaved, nullptr, static_cast<int>(frames), out.data(),
            static_cast<int>(out.size()));
    }
    if (written < 0) {
        failed_ = true;
        return {};
    }
    return { reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written) };
}

std::string Mp3Encoder::finish()
{
    if (!lame_ || finished_)
        return {};
    finished_ = true;
    // The flush takes no samples, so the buffer is just the fixed 7200-byte part of the bound.
    std::vector<unsigned char> out(outputBound(0));
    const int written = lame_encode_flush(flags(lame_), out.data(), static_cast<int>(out.size()));
    if (written < 0) {
        failed_ = true;
        return {};
    }
    return { reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written) };
}

}
