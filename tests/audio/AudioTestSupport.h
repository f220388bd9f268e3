#pragma once

#include "audio/SUPlaybackDelegate.h"
#include "platform/audio/AVPlayerItem.h"
#include "tests/support/PlatformTest.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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

// A sound file read whole with libsndfile: its format and interleaved samples.
struct SoundFile {
    int format = 0;
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
    std::vector<float> samples;
};
std::optional<SoundFile> readSoundFile(const std::string& path);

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

using Events = std::vector<std::string>;

// A player of the given kind made after the platform was set up for the test, reporting to a
// recorder, with a 12-second tone as a file and on a loopback server (held after 8 seconds).
template <class Player>
class StreamPlayerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        file_ = home() + "/tone.mp3";
        ASSERT_TRUE(writeFile(file_, toneMp3(kSeconds)));
        newPlayer();
    }

    void newPlayer()
    {
        player_ = std::make_shared<Player>();
        recorder_ = std::make_shared<PlaybackRecorder>();
        player_->setDelegate(recorder_);
    }

    // Lets the loading threads deliver until the condition holds, with the clock standing still.
    void loadUntil(const std::function<bool()>& condition) { ASSERT_TRUE(runUntil(condition, "the loading threads")); }
    // Until every source is read to its end (or failed).
    void loadAll() { loadUntil([] { return AVPlayerItem::loadingCount() == 0; }); }

    // Plays the tone file for the seconds, its reports so far taken.
    void playFile(double seconds)
    {
        player_->playUrl(file_);
        loadAll();
        runFor(seconds);
        recorder_->take();
    }

    static bool onlyProgress(const Events& events)
    {
        return std::all_of(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("progress "); });
    }
    static long countOf(const Events& events, const std::string& event)
    {
        return std::count(events.begin(), events.end(), event);
    }

    // The tone as a file and as a stream, with the address each plays under.
    struct Source {
        const char* name;
        std::string source;
        std::string address;
    };
    std::vector<Source> fileAndStream() const
    {
        return { { "file path", file_, "file://" + file_ },
            { "network address", server_.url("/tone.mp3"), server_.url("/tone.mp3") } };
    }

    static constexpr int kSeconds = 12;
    std::shared_ptr<Player> player_;
    std::shared_ptr<PlaybackRecorder> recorder_;
    std::string file_;
    MediaServer server_ { toneMp3(kSeconds), 8 * kToneBytesPerSecond };
};

}
