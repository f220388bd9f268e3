/*
 * Wraps an mpg123 handle in feed mode. Bytes go in through feed, and drain pulls out every float
 * sample mpg123 can decode so far, recording rate and channel count when mpg123 reports a new
 * format. The broken flag is sticky: after a failed create, open, feed or read, feed returns false
 * at once. decodeAll runs one decoder over a whole buffer and drops the samples when no format was
 * ever seen.
 */
#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <array>

namespace kovaline {

struct Mp3Decoder::Handle {
    mpg123_handle* mh = nullptr;
    bool broken = false;
};

Mp3Decoder::Mp3Decoder()
    : handle_(std::make_unique<Handle>())
{
    int error = MPG123_OK;
    handle_->mh = mpg123_new(nullptr, &error);
    if (!handle_->mh) {
        handle_->broken = true;
        return;
    }
    mpg123_param(handle_->mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clearing all formats and then allowing only 32-bit float at each supported rate, mono or
    // stereo, makes every output float, as drain's reinterpretation of the buffer assumes.
    mpg123_format_none(handle_->mh);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle_->mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(handle_->mh) != MPG123_OK)
        handle_->broken = true;
}

Mp3Decoder::~Mp3Decoder()
{
    if (handle_->mh)
        mpg123_delete(handle_->mh);
}

bool Mp3Decoder::feed(const void* bytes, std::size_t size, std::vector<float>& pcm)
{
    if (handle_->broken)
        return false;
    // An empty feed skips mpg123_feed and only drains what is already buffered.
    if (size > 0 && mpg123_feed(handle_->mh, static_cast<const unsigned char*>(bytes), size) != MPG123_OK) {
        handle_->broken = true;
        return false;
    }
    return drain(pcm);
}

bool Mp3Decoder::drain(std::vector<float>& pcm)
{
    std::array<unsigned char, 32768> out {};
    while (true) {
        std::size_t done = 0;
        const int result = mpg123_read(handle_->mh, out.data(), out.size(), &done);
        // The new format is recorded before this call's bytes are appended, and the loop keeps
        // reading.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(handle_->mh, &rate, &channels, &encoding);
            sampleRate_ = static_cast<int>(rate);
            channels_ = channels;
        }
        const auto* samples = reinterpret_cast<const float*>(out.data());
        pcm.insert(pcm.end(), samples, samples + done / sizeof(float));
        // NEED_MORE means the fed bytes are used up; mpg123 keeps any partial frame for the next
        // feed.
        if (result == MPG123_NEED_MORE || result == MPG123_DONE)
            return true;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            handle_->broken = true;
            return false;
        }
    }
}

Mp3Decoder::Decoded Mp3Decoder::decodeAll(const std::string& bytes)
{
    Mp3Decoder decoder;
    Decoded decoded;
    decoder.feed(bytes.data(), bytes.size(), decoded.samples);
    decoded.sampleRate = decoder.sampleRate();
    decoded.channels = decoder.channels();
    if (!decoder.hasFormat())
        decoded.samples.clear();
    return decoded;
}

}
