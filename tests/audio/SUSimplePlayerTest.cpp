/*
 * Exercises SUSimplePlayer through the shared stream-player fixture, checking the order of its
 * delegate events as strings. Unlike the simple audio player, it reports the track only after
 * playing begins and skips sources that fail. A watchdog pauses it when under 2 seconds remain
 * buffered, forces a start after 30 seconds of waiting, restarts play 5 seconds after a rate drop,
 * and moves on when the buffer is stuck for over 30 seconds. The last test routes output to a WAV
 * sink and compares it sample for sample with the decoded tones scaled by the volume.
 */
#include "audio/SUSimplePlayer.h"

#include "platform/audio/AVAudioSession.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/Mp3Decoder.h"
#include "tests/audio/AudioTestSupport.h"

#include <algorithm>
#include <cmath>

namespace kovaline {
namespace {

using SUSimplePlayerTest = StreamPlayerTest<SUSimplePlayer>;

TEST_F(SUSimplePlayerTest, PlaysAFileAndAStreamThroughTheirStatesToTheEnd)
{
    for (const auto& c : fileAndStream()) {
        SCOPED_TRACE(c.name);
        newPlayer();
        player_->playUrl(c.source);
        EXPECT_EQ(recorder_->take(), (Events { "start", "buffering" }));
        // The file length is -1 until the duration is known.
        EXPECT_EQ(player_->currentFileLength(), -1);
        loadAll();
        EXPECT_EQ(recorder_->take(), (Events { "buffering", "duration" }));
        EXPECT_NEAR(recorder_->durations.back(), kSeconds, 0.1);
        EXPECT_EQ(player_->currentFileLength(), kSeconds);
        // The stream is fully loaded yet still stopped, because playback begins only when the
        // clock runs.
        EXPECT_TRUE(player_->isStopped());

        runFor(0.5);
        // The track is reported after "playing", at the first run of the clock.
        EXPECT_EQ(recorder_->take(), (Events { "progress 100", "playing", "track " + c.address }));
        EXPECT_FALSE(player_->isStopped());
        EXPECT_EQ(player_->currentPlayedTime(), 0);
        runFor(5);
        // The position follows the clock to within 0.11 seconds.
        EXPECT_NEAR(player_->currentPlayedTime(), 5, 0.11);
        EXPECT_TRUE(recorder_->take().empty());

        runFor(kSeconds);
        EXPECT_EQ(recorder_->take(), (Events { "stop" }));
        EXPECT_TRUE(player_->isStopped());
        EXPECT_EQ(player_->currentPlayingURL(), std::nullopt);
    }
}

TEST_F(SUSimplePlayerTest, PlaysAListInOrderAndReportsEachTrack)
{
    const std::string second = home() + "/second.mp3";
    ASSERT_TRUE(writeFile(second, toneMp3(3)));
    // The null and empty entries are skipped, leaving file_ and then second.
    player_->playURLCollection({ std::nullopt, file_, "", second }, true);
    loadAll();
    runFor(0.5);
    recorder_->take();
    runFor(kSeconds + 0.5);
    EXPECT_EQ(recorder_->take(), (Events { "track file://" + second, "duration" }));
    EXPECT_EQ(player_->currentPlayingURL(), "file://" + second);
    runFor(3.5);
    EXPECT_EQ(recorder_->take(), (Events { "stop" }));
}

TEST_F(SUSimplePlayerTest, ListsWithoutUsableSourcesStopAtOnce)
{
    runUntilIdle();
    // A new player reports one buffering event before it has any source.
    EXPECT_EQ(recorder_->take(), (Events { "buffering" }));
    // An empty list, a list of one null and a list of empty strings each stop inside the call and
    // leave nothing for later.
    const std::vector<std::vector<std::optional<std::string>>> lists = { {}, { std::nullopt }, { "", "" } };
    for (const auto& list : lists) {
        player_->playURLCollection(list, false);
        EXPECT_EQ(recorder_->take(), (Events { "stop" }));
        runFor(60);
        EXPECT_TRUE(recorder_->take().empty());
    }
    // A null source alone reports nothing, not even a stop.
    player_->playUrl(std::nullopt);
    EXPECT_TRUE(recorder_->take().empty());
}

TEST_F(SUSimplePlayerTest, StallsWhenTheBufferRunsLowAndRecoversWhenTheRestArrives)
{
    player_->playUrl(server_.url("/held.mp3"));
    loadUntil([&] { return player_->getBufferTime() > 7.5; });
    runFor(0.5);
    EXPECT_EQ(recorder_->take(), (Events { "start", "buffering", "buffering", "progress 100", "playing",
                                     "track " + server_.url("/held.mp3") }));
    const double buffered = player_->getBufferTime();

    // Playing uses up the buffer; under 2 seconds the watchdog pauses for buffering.
    runFor(buffered - 2.0);
    EXPECT_TRUE(recorder_->take().empty());
    runFor(0.5);
    EXPECT_EQ(recorder_->take(), (Events { "buffering" }));
    EXPECT_TRUE(player_->isStopped());
    const double position = player_->currentPlayedTime();
    runFor(5);
    // While buffering, the position stays put and only progress is reported.
    EXPECT_EQ(player_->currentPlayedTime(), position);
    EXPECT_TRUE(onlyProgress(recorder_->take()));

    server_.release();
    loadAll();
    runFor(0.5);
    // Once the rest arrives, play restarts without a new track event.
    EXPECT_EQ(recorder_->take(), (Events { "duration", "progress 100", "playing" }));
    runFor(kSeconds);
    EXPECT_EQ(recorder_->take(), (Events { "stop" }));
}

TEST_F(SUSimplePlayerTest, ReportsBufferingProgressWhileWaiting)
{
    // The server holds back everything past 2.5 seconds of tone.
    MediaServer slow { toneMp3(kSeconds), static_cast<std::size_t>(2.5 * kToneBytesPerSecond) };
    player_->playUrl(slow.url("/held.mp3"));
    loadUntil([&] { return player_->getBufferTime() > 2.4; });
    runFor(0.5);
    const auto events = recorder_->take();
    ASSERT_EQ(events.size(), 4u);
    // Only the first ten characters are compared, so any progress text beginning with 4 passes.
    EXPECT_EQ(events.back().substr(0, 10), "progress 4");
    runFor(5);
    // No new progress arrives while the data stays held.
    EXPECT_TRUE(recorder_->take().empty());
    slow.release();
    loadAll();
    runFor(0.5);
    EXPECT_EQ(recorder_->take(), (Events { "duration", "progress 100", "playing", "track " + slow.url("/held.mp3") }));
}

TEST_F(SUSimplePlayerTest, ForcesAStartAfterThirtySecondsOfWaitingAndPausesAgainOnALowBuffer)
{
    // Only one second of tone arrives before the hold, never enough to start normally.
    MediaServer slow { toneMp3(kSeconds), kToneBytesPerSecond };
    player_->playUrl(slow.url("/held.mp3"));
    loadUntil([&] { return player_->getBufferTime() > 0.8; });
    runFor(29.5);
    auto events = recorder_->take();
    EXPECT_EQ(countOf(events, "playing"), 0);
    runFor(0.5);
    // Thirty seconds after waiting began, play is forced with under one second buffered.
    EXPECT_EQ(recorder_->take(), (Events { "playing", "track " + slow.url("/held.mp3") }));
    runFor(0.5);
    // That buffer is under the 2-second threshold, so half a second later the player pauses again.
    EXPECT_EQ(recorder_->take(), (Events { "buffering" }));

    // Waiting starts again with the pause: the next forced start comes 30 seconds later.
    runFor(29.5);
    EXPECT_TRUE(onlyProgress(recorder_->take()));
    runFor(0.5);
    EXPECT_EQ(recorder_->take(), (Events { "playing" }));
}

TEST_F(SUSimplePlayerTest, PauseHoldsThePositionUntilResume)
{
    playFile(2.5);
    player_->pause();
    EXPECT_EQ(recorder_->take(), (Events { "pause" }));
    EXPECT_FALSE(player_->isStopped());
    const double position = player_->currentPlayedTime();
    runFor(40);
    EXPECT_EQ(player_->currentPlayedTime(), position);
    EXPECT_TRUE(recorder_->take().empty());

    player_->resume();
    EXPECT_EQ(recorder_->take(), (Events { "resume" }));
    runFor(1);
    // Resume continues from the held position, not from where the clock would be.
    EXPECT_NEAR(player_->currentPlayedTime(), position + 1, 0.11);
}

TEST_F(SUSimplePlayerTest, StopEndsPlaybackAndTheWatchdog)
{
    playFile(1);
    player_->stop(true);
    EXPECT_EQ(recorder_->take(), (Events { "stop" }));
    EXPECT_TRUE(player_->isStopped());
    // After a stop the played time is NaN rather than the last position.
    EXPECT_TRUE(std::isnan(player_->currentPlayedTime()));
    runFor(60);
    // No watchdog event follows in the next minute.
    EXPECT_TRUE(recorder_->take().empty());
}

TEST_F(SUSimplePlayerTest, SourcesThatFailAreSkipped)
{
    const std::string text = home() + "/notes.mp3";
    // A .mp3 name over 20000 bytes of text that cannot be decoded.
    ASSERT_TRUE(writeFile(text, std::string(20000, 'x')));
    struct Case {
        const char* name;
        std::string source;
    };
    const Case cases[] = {
        { "missing file", home() + "/missing.mp3" },
        { "not audio", text },
        { "missing on the server", server_.url("/missing.mp3") },
        { "no server", "http://127.0.0.1:1/tone.mp3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newPlayer();
        player_->playUrl(c.source);
        // The start is reported inside playUrl, so back() always has an event to read.
        loadUntil([&] { return recorder_->events.back() == "stop"; });
        EXPECT_EQ(recorder_->take(), (Events { "start", "buffering", "buffering", "stop" }));

        // The same failing source ahead of a good file is passed over, with no stop in between.
        player_->playURLCollection({ c.source, file_ }, false);
        loadAll();
        runFor(0.5);
        const auto events = recorder_->take();
        EXPECT_EQ(countOf(events, "track file://" + file_), 1);
        EXPECT_EQ(countOf(events, "stop"), 0);
        EXPECT_FALSE(player_->isStopped());
        EXPECT_EQ(player_->currentPlayingURL(), "file://" + file_);
        player_->stop();
    }
}

TEST_F(SUSimplePlayerTest, AFailedQueuePlayerResetsAndReportsTheFailure)
{
    playFile(1);
    AVAudioSession::sharedInstance()->resetMediaServices();
    EXPECT_EQ(recorder_->take(), (Events { "failed" }));
    EXPECT_TRUE(player_->isStopped());
    EXPECT_EQ(player_->currentPlayingURL(), std::nullopt);
}

TEST_F(SUSimplePlayerTest, ReconnectQueuesTheSourceAgain)
{
    playFile(3);
    player_->reconnetWithUrl(server_.url("/tone.mp3"));
    // Reconnecting reports a new start and buffering before the reconnect event.
    EXPECT_EQ(recorder_->take(), (Events { "start", "buffering", "reconnect" }));
    loadAll();
    runFor(0.5);
    // The stream plays from its beginning, not from the file's three-second mark.
    EXPECT_LT(player_->currentPlayedTime(), 1);
    const auto events = recorder_->take();
    EXPECT_EQ(countOf(events, "track " + server_.url("/tone.mp3")), 1);
}

TEST_F(SUSimplePlayerTest, ARateDropWhilePlayingRestartsFiveSecondsLater)
{
    // Above the re-issued play of every expected-buffer seconds, which would restart it sooner.
    player_->setExpectedBuffer(8);
    playFile(1);
    auto session = AVAudioSession::sharedInstance();
    // An interruption that begins and ends drops the rate while playing.
    session->beginInterruption();
    session->endInterruption();
    const double position = player_->currentPlayedTime();
    runFor(4.9);
    EXPECT_EQ(player_->currentPlayedTime(), position);
    runFor(1.1);
    // The restart falls between 4.9 and 6 seconds after the drop, and no event is reported.
    EXPECT_GT(player_->currentPlayedTime(), position + 0.5);
    EXPECT_TRUE(recorder_->take().empty());
}

TEST_F(SUSimplePlayerTest, ABufferStuckForOverThirtySecondsMovesToTheNextSource)
{
    const std::string second = home() + "/second.mp3";
    ASSERT_TRUE(writeFile(second, toneMp3(3)));
    player_->playURLCollection({ file_, second }, false);
    loadAll();
    runFor(1);
    recorder_->take();
    // An interruption that never ends leaves the buffer stuck.
    AVAudioSession::sharedInstance()->beginInterruption();
    runFor(29.5);
    EXPECT_TRUE(recorder_->take().empty());
    runFor(1.5);
    // Past 30 seconds the player gives up on file_ and starts second.
    EXPECT_EQ(recorder_->take(), (Events { "track file://" + second, "duration" }));
}

TEST_F(SUSimplePlayerTest, TheWavSinkHearsTheDecodedAudioAtTheSetVolume)
{
    const std::string second = home() + "/second.mp3";
    ASSERT_TRUE(writeFile(second, toneMp3(3)));
    struct Case {
        const char* name;
        float volume;
        bool muted;
    };
    const Case cases[] = { { "full volume", 1.0f, false }, { "half volume", 0.5f, false }, { "muted", 0.5f, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string heard = home() + "/heard.wav";
        auto sink = std::make_shared<WavFileAudioSink>(heard);
        // Every sample the player outputs goes to heard.wav.
        AudioOutput::setSink(sink);
        player_->setVolume(c.volume);
        if (c.muted) {
            player_->mute();
            // Mute reports volume 0, and unmute brings back the set volume.
            EXPECT_EQ(player_->volume(), 0);
        }
        player_->playURLCollection({ file_, second }, false);
        loadAll();
        // kSeconds of the first file plus three seconds of the second, with one second to spare.
        runFor(kSeconds + 4);
        sink->close();
        if (c.muted) {
            player_->unmute();
            EXPECT_EQ(player_->volume(), c.volume);
        }

        const auto sound = readSoundFile(heard);
        ASSERT_TRUE(sound);
        const auto& samples = sound->samples;
        // The expected output is both files decoded back to back, with each sample scaled by the
        // volume, or by zero when muted.
        auto expected = Mp3Decoder::decodeAll(toneMp3(kSeconds)).samples;
        const auto tail = Mp3Decoder::decodeAll(toneMp3(3)).samples;
        expected.insert(expected.end(), tail.begin(), tail.end());
        const float gain = c.muted ? 0.0f : c.volume;
        for (auto& sample : expected)
            sample *= gain;
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_EQ(sound->channels, 1);
        // Equal counts and an exact mismatch check mean there is no gap, no extra sample and no
        // rounding difference between the files.
        ASSERT_EQ(samples.size(), expected.size());
        const auto differs = std::mismatch(samples.begin(), samples.end(), expected.begin());
        EXPECT_EQ(differs.first, samples.end()) << "first difference at sample " << (differs.first - samples.begin());
        // Clears durations and restores full volume so that the next case starts from full volume.
        recorder_->durations.clear();
        player_->setVolume(1.0f);
    }
}

}
}
