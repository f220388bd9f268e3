/*
 * Exercises SUSimpleAudioPlayer through the shared stream-player fixture. Its recorder_ turns
 * delegate callbacks into strings that take() hands back and clears, while loadAll, loadUntil and
 * runFor drive loading and the clock. The tests check that playback starts only once the buffer is
 * full and waits as long as that takes, and that an emptied buffer in the background holds one
 * background task until data returns. They also check that stop ends that task, that pause and
 * resume leave the status alone, and that failures reset the player. MediaServer streams a tone
 * and holds back everything past a set byte count until release().
 */
#include "audio/SUSimpleAudioPlayer.h"

#include "platform/audio/AVAudioSession.h"
#include "platform/uikit/UIApplication.h"
#include "tests/audio/AudioTestSupport.h"

namespace kovaline {
namespace {

class SUSimpleAudioPlayerTest : public StreamPlayerTest<SUSimpleAudioPlayer> {
protected:
    // Plays a stream held after 11 seconds, started once its buffer is full.
    void playHeldStream(MediaServer& server)
    {
        player_->playUrl(server.url("/held.mp3"));
        // The server holds past 11 seconds of tone, so the buffer tops out just above 10.5
        // seconds, and the half second after that lets playback begin.
        loadUntil([&] { return player_->getBufferTime() > 10.5; });
        runFor(0.5);
    }
};

TEST_F(SUSimpleAudioPlayerTest, StartsOnAFullBufferAndPlaysToTheEnd)
{
    for (const auto& c : fileAndStream()) {
        SCOPED_TRACE(c.name);
        newPlayer();
        // This player reports a new current item at once, whatever its status.
        player_->playUrl(c.source);
        EXPECT_EQ(recorder_->take(), (Events { "track " + c.address, "buffering" }));
        loadAll();
        // The buffer is full once loadAll returns, yet "playing" comes only after the half-second
        // run that follows.
        EXPECT_EQ(recorder_->take(), (Events { "buffering", "duration" }));
        EXPECT_EQ(player_->expectedBuffer(), 0);
        runFor(0.5);
        EXPECT_EQ(recorder_->take(), (Events { "playing" }));
        runFor(kSeconds + 0.5);
        EXPECT_EQ(recorder_->take(), (Events { "stop" }));
        EXPECT_TRUE(player_->isStopped());
    }
}

TEST_F(SUSimpleAudioPlayerTest, WaitsWithoutLimitForAFullBuffer)
{
    MediaServer slow { toneMp3(kSeconds), 4 * kToneBytesPerSecond };
    player_->playUrl(slow.url("/held.mp3"));
    loadUntil([&] { return player_->getBufferTime() > 3.5; });
    // With only 4 seconds buffered, two minutes pass with no forced start, and the player stays
    // stopped.
    runFor(120);
    EXPECT_EQ(recorder_->take(), (Events { "track " + slow.url("/held.mp3"), "buffering", "buffering" }));
    EXPECT_TRUE(player_->isStopped());
    slow.release();
    loadAll();
    runFor(0.5);
    EXPECT_EQ(recorder_->take(), (Events { "duration", "playing" }));
}

TEST_F(SUSimpleAudioPlayerTest, RestartsAfterAnEmptyBufferHoldingOneBackgroundTaskMeanwhile)
{
    struct Case {
        const char* name;
        bool backgroundAtStall;
        bool backgroundAtRecovery;
        std::size_t tasksWhileEmpty;
    };
    const Case cases[] = {
        { "foreground", false, false, 0 },
        { "background", true, true, 1 },
        { "back in the foreground before the recovery", true, false, 1 },
    };
    auto application = UIApplication::sharedApplication();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is twice the tone's length and held after 11 seconds, so twelve seconds of
        // play empty the buffer well before the end.
        MediaServer slow { toneMp3(kSeconds * 2), 11 * kToneBytesPerSecond };
        newPlayer();
        playHeldStream(slow);
        EXPECT_EQ(recorder_->take(), (Events { "track " + slow.url("/held.mp3"), "buffering", "buffering", "playing" }));
        if (c.backgroundAtStall)
            application->enterBackground();

        runFor(12);
        EXPECT_EQ(player_->getBufferTime(), 0);
        // Only a player that was in the background when the buffer emptied takes a background task
        // and keeps its id.
        EXPECT_EQ(application->backgroundTaskCount(), c.tasksWhileEmpty);
        EXPECT_EQ(player_->bgTaskId() != UIBackgroundTaskInvalid, c.tasksWhileEmpty > 0);
        // A second empty report while the task is held begins no other.
        runFor(30);
        EXPECT_EQ(application->backgroundTaskCount(), c.tasksWhileEmpty);
        // In the third case the app returns to the foreground while the task is still held.
        if (!c.backgroundAtRecovery)
            application->enterForeground();

        slow.release();
        loadAll();
        // Once the rest loads, the task is ended and the id cleared, whichever state the app is
        // in.
        EXPECT_EQ(application->backgroundTaskCount(), 0u);
        EXPECT_EQ(player_->bgTaskId(), UIBackgroundTaskInvalid);
        runFor(1);
        EXPECT_GT(player_->getBufferTime(), 0);
        // Neither the stall nor the restart adds a buffering or playing event; only the duration
        // arrives.
        EXPECT_EQ(recorder_->take(), (Events { "duration" }));
        runFor(kSeconds * 2);
        EXPECT_EQ(recorder_->take(), (Events { "stop" }));
        // Returns to the foreground so the next case starts from there.
        application->enterForeground();
    }
}

TEST_F(SUSimpleAudioPlayerTest, StopEndsAHeldBackgroundTask)
{
    MediaServer slow { toneMp3(kSeconds * 2), 11 * kToneBytesPerSecond };
    auto application = UIApplication::sharedApplication();
    playHeldStream(slow);
    application->enterBackground();
    runFor(12);
    EXPECT_EQ(application->backgroundTaskCount(), 1u);
    player_->stop();
    // The task ends inside stop, before the run loop turns.
    EXPECT_EQ(application->backgroundTaskCount(), 0u);
}

TEST_F(SUSimpleAudioPlayerTest, PauseAndResumeLeaveTheStatusAlone)
{
    playFile(1);
    player_->pause();
    EXPECT_EQ(recorder_->take(), (Events { "pause" }));
    EXPECT_FALSE(player_->isStopped());
    const float buffered = player_->getBufferTime();
    runFor(30);
    // A paused player uses none of its buffer.
    EXPECT_EQ(player_->getBufferTime(), buffered);
    EXPECT_TRUE(recorder_->take().empty());
    player_->resume();
    runFor(1);
    EXPECT_EQ(recorder_->take(), (Events { "resume" }));
    // A second of play after resume takes more than half a second out of the buffer.
    EXPECT_LT(player_->getBufferTime(), buffered - 0.5);
}

TEST_F(SUSimpleAudioPlayerTest, AFailingSourceOrQueuePlayerResetsAndReportsTheFailure)
{
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> sources;
    };
    const Case cases[] = {
        { "missing file", { home() + "/missing.mp3" } },
        { "missing on the server, before a good file", { server_.url("/missing.mp3"), file_ } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newPlayer();
        player_->playURLCollection(c.sources, false);
        // The emptiness check keeps back() from being called on an empty event list.
        loadUntil([&] { return !recorder_->events.empty() && recorder_->events.back() == "failed"; });
        const std::string first = c.sources.front()->starts_with("http") ? *c.sources.front() : "file://" + *c.sources.front();
        EXPECT_EQ(recorder_->take(), (Events { "track " + first, "buffering", "buffering", "failed" }));
        EXPECT_EQ(player_->currentPlayingURL(), std::nullopt);
        runFor(60);
        // In the second case the good file after the failing one is never played, because the
        // failure resets the player rather than moving on.
        EXPECT_TRUE(recorder_->take().empty());
    }

    playFile(1);
    // Resetting media services fails the queue player while a file plays.
    AVAudioSession::sharedInstance()->resetMediaServices();
    EXPECT_EQ(recorder_->take(), (Events { "failed" }));
    EXPECT_TRUE(player_->isStopped());
}

}
}
