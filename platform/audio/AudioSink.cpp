/*
 * Implements the two sinks and the process-wide route to the current one. The null sink only adds
 * up frame counts under its mutex. The WAV sink opens its file on the first render, takes channels
 * and rate from it, and writes later blocks only when they match. AudioOutput keeps one shared
 * OutputRoute whose mutex guards the sink pointer, so each caller of sink() gets its own
 * shared_ptr and keeps that sink alive while another thread replaces it.
 */
#include "platform/audio/AudioSink.h"

#include "platform/foundation/SharedInstances.h"

#include <sndfile.h>

namespace kovaline {

void NullAudioSink::render(const float*, std::size_t frames, int, int)
{
    std::lock_guard lock(mutex_);
    frames_ += frames;
}

uint64_t NullAudioSink::framesRendered() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

WavFileAudioSink::WavFileAudioSink(std::string path)
    : path_(std::move(path))
{
}

WavFileAudioSink::~WavFileAudioSink()
{
    close();
}

void WavFileAudioSink::render(const float* samples, std::size_t frames, int channels, int sampleRate)
{
    std::lock_guard lock(mutex_);
    // The open is tried only once: channels_ is set even when sf_open fails, so a failed open is
    // not retried and every later render returns at the check below.
    if (!file_ && channels_ == 0) {
        SF_INFO info {};
        info.samplerate = sampleRate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        file_ = sf_open(path_.c_str(), SFM_WRITE, &info);
        channels_ = channels;
        sampleRate_ = sampleRate;
    }
    if (!file_ || channels != channels_ || sampleRate != sampleRate_)
        return;
    sf_writef_float(static_cast<SNDFILE*>(file_), samples, static_cast<sf_count_t>(frames));
}

void WavFileAudioSink::close()
{
    std::lock_guard lock(mutex_);
    if (file_)
        sf_close(static_cast<SNDFILE*>(file_));
    file_ = nullptr;
}

namespace {

struct OutputRoute {
    std::mutex mutex;
    std::shared_ptr<AudioSink> sink = std::make_shared<NullAudioSink>();
};

}

std::shared_ptr<AudioSink> AudioOutput::sink()
{
    auto route = sharedInstance<OutputRoute>();
    std::lock_guard lock(route->mutex);
    return route->sink;
}

void AudioOutput::setSink(std::shared_ptr<AudioSink> sink)
{
    auto route = sharedInstance<OutputRoute>();
    std::lock_guard lock(route->mutex);
    // A null argument puts back a fresh null sink, so sink() never hands out null.
    route->sink = sink ? std::move(sink) : std::make_shared<NullAudioSink>();
}

}
