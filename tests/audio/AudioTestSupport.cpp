/*
 * Helpers for the audio tests. They synthesize sine samples and encode them once per length into
 * an MP3 cached for the whole process. They also read sound files through libsndfile, write bytes
 * to disk and estimate a tone's frequency from rising zero crossings. MediaServer is a loopback
 * HTTP server that serves one body three ways: whole, cut off at a byte offset until release() is
 * called, or as a 404.
 */
#include "tests/audio/AudioTestSupport.h"

#include "platform/audio/Mp3Encoder.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>

namespace kovaline {

std::vector<int16_t> toneSamples(double seconds, double frequency, double amplitude, int sampleRate, int channels)
{
    // Frames are truncated, so 0.5 s at 44100 Hz gives 22050 frames; each frame repeats the same
    // value in every channel.
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<int16_t> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // Amplitude is a fraction of full scale: 0.5 peaks near 16384 after the 32767 scaling
        // below.
        const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(std::lround(value * 32767)));
    }
    return samples;
}

const std::string& toneMp3(int seconds)
{
    // One cache for the process, keyed by length in seconds and guarded by the mutex; returned
    // references stay valid because std::map nodes do not move when others are inserted.
    static std::mutex mutex;
    static std::map<int, std::string> made;
    std::lock_guard lock(mutex);
    auto found = made.find(seconds);
    if (found != made.end())
        return found->second;
    constexpr int kRate = 44100;
    const auto samples = toneSamples(seconds, 440, 0.5, kRate, 1);
    // The bitrate is in kbit/s: 8000 bytes a second times 8 over 1000 gives 64.
    Mp3Encoder encoder(kRate, 1, kToneBytesPerSecond * 8 / 1000);
    std::string bytes = encoder.encode(samples.data(), samples.size());
    // finish() flushes the frames the encoder still holds, so the tail of the tone is not lost.
    bytes += encoder.finish();
    return made.emplace(seconds, std::move(bytes)).first->second;
}

std::optional<SoundFile> readSoundFile(const std::string& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // A file libsndfile cannot open yields no value rather than an empty sound.
    if (!file)
        return std::nullopt;
    SoundFile sound { info.format, info.samplerate, info.channels, static_cast<std::size_t>(info.frames), {} };
    // Samples are interleaved, so the buffer holds frames times channels floats.
    sound.samples.resize(sound.frames * static_cast<std::size_t>(info.channels));
    sf_readf_float(file, sound.samples.data(), info.frames);
    sf_close(file);
    return sound;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write reports both a failed open and a failed write as false.
    return static_cast<bool>(file);
}

double toneFrequency(const std::vector<float>& samples, int channels, int sampleRate)
{
    // A rising crossing counts only after the signal went clearly below zero, so that the
    // near-silence an encoder pads with adds none.
    constexpr float kArmedBelow = -0.05f;
    // Fractional frame positions of the first and last counted crossings; -1 means none yet.
    double first = -1;
    double last = -1;
    int crossings = 0;
    bool armed = false;
    const auto step = static_cast<std::size_t>(channels);
    // Starting at one frame in and stepping by the channel count reads only the first channel.
    for (std::size_t i = step; i < samples.size(); i += step) {
        const float before = samples[i - step];
        const float now = samples[i];
        armed = armed || now < kArmedBelow;
        if (!armed || before >= 0 || now < 0)
            continue;
        armed = false;
        // Where between the two samples the signal crosses zero.
        const double at = static_cast<double>(i / step - 1) + before / (before - now);
        if (first < 0)
            first = at;
        last = at;
        ++crossings;
    }
    // Fewer than two crossings span no full period, so no frequency can be given.
    if (crossings < 2)
        return 0;
    // n crossings span n-1 periods: 5 crossings from frame 100 to frame 500 at 44100 Hz give 4 *
    // 44100 / 400 = 441 Hz.
    return (crossings - 1) * static_cast<double>(sampleRate) / (last - first);
}

MediaServer::MediaServer(std::string body, std::size_t heldAt)
    : body_(std::move(body))
    , heldAt_(heldAt)
{
    // Each connection serves a single request before closing.
    server_.set_keep_alive_max_count(1);
    server_.Get("/tone.mp3", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(body_, "audio/mpeg");
    });
    server_.Get("/held.mp3", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(body_.size(), "audio/mpeg",
            [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                waitForRelease(offset);
                // A chunk starting before heldAt is cut at heldAt, so those bytes go out at once
                // and the next chunk, starting at heldAt, blocks in waitForRelease; with heldAt
                // 64000, offset 60000 and length 8000 send 4000 bytes.
                const std::size_t end = offset < heldAt_ ? std::min(heldAt_, offset + length) : offset + length;
                return sink.write(body_.data() + offset, end - offset);
            });
    });
    server_.Get("/missing.mp3", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    // Binding before the thread starts makes the port, and so url(), usable as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        // Set when listening ends, so the destructor does not spin waiting for a loop that already
        // returned.
        listenReturned_ = true;
    });
}

MediaServer::~MediaServer()
{
    // Releasing first lets any provider blocked in waitForRelease finish, so stop and join can
    // complete.
    release();
    // The server ignores a stop that comes before its loop runs.
    while (!server_.is_running() && !listenReturned_)
        std::this_thread::yield();
    server_.stop();
    thread_.join();
}

void MediaServer::waitForRelease(std::size_t offset)
{
    // Offsets below heldAt never wait.
    if (offset < heldAt_)
        return;
    std::unique_lock lock(mutex_);
    releasedChanged_.wait(lock, [this] { return released_; });
}

void MediaServer::release()
{
    std::lock_guard lock(mutex_);
    released_ = true;
    // Every held provider is woken, not just one.
    releasedChanged_.notify_all();
}

}
