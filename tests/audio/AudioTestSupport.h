#pragma once

#include "audio/SUPlaybackDelegate.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kovaline {

// Interleaved 16-bit samples of a sine tone.
std::vector<int16_t> toneSamples(double seconds, double frequency, double amplitude, int sampleRate, int channels);

// A mono 44.1 kHz MP3 of a 440 Hz tone at 64 kbit/s (8,000 bytes a second), made with LAME
// once per length.
const std::string& toneMp3(int seconds);
constexpr int kToneBytesPerSecond = 8000;

// Writes the bytes to the path; false when that fails.
bool writeFile(const std::string& path, const std::string& bytes);

// The frequency of the strongest tone in one channel of interleaved samples, from the mean
// distance of its rising zero crossings.
double toneFrequency(const std::vector<float>& samples, int channels, int sampleRate);

// A loopback server for media: "/tone.mp3" whole, "/held.mp3" stopping after `heldAt` bytes
// until released, "/missing.mp3" answering 404.
class MediaServer {
public:
    MediaServer(std::string body, std::size_t heldAt);
    ~MediaServer();

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void release();

private:
    void waitForRelease(std::size_t offset);

    const std::string body_;
    const std::size_t heldAt_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> listenReturned_ = false;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable releasedChanged_;
    bool released_ = false;
};

// Writes down what a player reports, one word per report ("playing", "progress 50",
// "track <address>").
class PlaybackRecorder : public SUPlaybackDelegate {
public:
    void suPlayerDidStart(SUPlayer&) override { events.push_back("start"); }
    void suPlayerDidBuffering(SUPlayer&) override { events.push_back("buffering"); }
    void suPlayerDidPlaying(SUPlayer&) override { events.push_back("playing"); }
    void suPlayerDidPause(SUPlayer&) override { events.push_back("pause"); }
    void suPlayerDidResume(SUPlayer&) override { events.push_back("resume"); }
    void suPlayerDidStop(SUPlayer&) override { events.push_back("stop"); }
    void suPlayerDidFailed(SUPlayer&) override { events.push_back("failed"); }
    void suPlayerDidReconnect(SUPlayer&) override { events.push_back("reconnect"); }
    void suPlayer(SUPlayer&, float duration) override
    {
        events.push_back("duration");
        durations.push_back(duration);
    }
    void suPlayer(SUPlayer&, int32_t percentage) override { events.push_back("progress " + std::to_string(percentage)); }
    void suPlayer(SUPlayer&, const std::string& url) override { events.push_back("track " + url); }

    // The events reported since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken(events.begin() + static_cast<std::ptrdiff_t>(taken_), events.end());
        taken_ = events.size();
        return taken;
    }

    std::vector<std::string> events;
    std::vector<float> durations;

private:
    std::size_t taken_ = 0;
};

}
