/*
 * Checks SURecorder against a microphone playing a steady tone: the buffer-size and
 * decibel-to-level helpers, capture pace and byte counts, when a stop is reported, a stop that
 * comes before the start is reported, and a second start. RecorderListener counts the delegate's
 * callbacks. Its buffer and byte counters are atomic, and each buffer posts an empty task so that
 * a waiting runUntil checks its condition again. SetUp sets the tone before creating the recorder
 * and attaching the listener, and TearDown stops and drops the recorder before restoring silence.
 */
#include "audio/SURecorder.h"

#include "platform/audio/Microphone.h"
#include "platform/foundation/NSRunLoop.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlatformTest.h"
#include "shared_utils/log/SULog.h"

#include <atomic>

namespace kovaline {
namespace {

// Counts what the recorder reports.
class RecorderListener : public SURecordDelegate {
public:
    void recorderDidStartRecording() override { ++starts; }
    void recorderDidStopRecording() override { ++stops; }
    // Errors are ignored, so a failure shows only as a start or buffer count that never arrives.
    void recorderDidGetError(const NSError&) override { }
    void recorderDidGetRecordBytes(const void*, uint64_t length) override
    {
        bytes += length;
        ++buffers;
        // Wakes the test's run loop, which waits for the count.
        NSRunLoop::mainRunLoop().post([] { });
    }

    int starts = 0;
    int stops = 0;
    std::atomic<int> buffers = 0;
    std::atomic<uint64_t> bytes = 0;
};

class SURecorderTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The metering test expects this 0.5 amplitude, whose RMS is 0.5/√2.
        Microphone::setTone(440, 0.5);
        recorder_ = std::make_shared<SURecorder>();
        recorder_->setDelegate(listener_);
    }
    void TearDown() override
    {
        // Stopping joins the microphone's thread, so the recorder ends here and not on that thread.
        recorder_->stopRecord();
        recorder_.reset();
        Microphone::setSilence();
        PlatformTest::TearDown();
    }
    void start()
    {
        recorder_->startRecord();
        // Waits for both the start callback and the first levels, since powers() is empty before a
        // start.
        ASSERT_TRUE(runUntil([&] { return listener_->starts > 0 && recorder_->powers(); }, "the start and the levels"));
    }
    void waitForBuffers(int count) { ASSERT_TRUE(runUntil([&] { return listener_->buffers >= count; }, "the buffers")); }

    std::shared_ptr<RecorderListener> listener_ = std::make_shared<RecorderListener>();
    std::shared_ptr<SURecorder> recorder_;
};

TEST_F(SURecorderTest, BufferSizesHoldTheirDurationUpToTheCap)
{
    struct Case {
        double sampleRate;
        uint32_t bytesPerPacket;
        double seconds;
        uint32_t size;
    };
    // 44100 × 4 × 0.5 gives 88200, and 8000 × 2 × 1 gives 16000. 48000 × 4 × 2 would be 384000, so
    // the second case shows the 327680 cap.
    const Case cases[] = { { 44100, 4, 0.5, 88200 }, { 48000, 4, 2, 327680 }, { 8000, 2, 1, 16000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        AudioStreamBasicDescription format;
        format.mSampleRate = c.sampleRate;
        format.mBytesPerPacket = c.bytesPerPacket;
        EXPECT_EQ(SURecorder::bufferSizeForSeconds(format, nullptr, c.seconds), c.size);
    }
}

TEST_F(SURecorderTest, TheLevelScaleRunsFromMinusEightyToZeroDecibels)
{
    struct Case {
        float decibels;
        float level;
    };
    // Levels clamp at both ends (-90 gives 0, +3 gives 120), and the curve is not linear in
    // decibels: -12.04 dB, a quarter of full amplitude, already reaches half of 120.
    const Case cases[] = { { -90, 0 }, { -80, 0 }, { -60, 3.6f }, { -20, 37.9f }, { -12.04f, 60 }, { 0, 120 }, { 3, 120 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(SURecorder::getDdByAveragePower(c.decibels), c.level, 0.05);
    }
}

TEST_F(SURecorderTest, CapturesHalfSecondBuffersOfStereoPcmAtTheClocksPace)
{
    EXPECT_EQ(recorder_->metering(), 0);
    EXPECT_EQ(recorder_->powers(), std::nullopt);
    start();
    // Two seconds at half a second per buffer yields four buffers of 88200 bytes each, the size
    // from the first sizing case.
    runFor(2);
    waitForBuffers(4);
    EXPECT_EQ(listener_->buffers, 4);
    EXPECT_EQ(listener_->bytes, 4u * 88200);
    // Metering is 80 plus the tone's RMS level: 20·log10(0.5/√2) is about -9.03 dB, so the result
    // is about 70.97.
    EXPECT_NEAR(recorder_->metering(), 80 + 20 * std::log10(0.5 / std::sqrt(2.0)), 0.1);
}

TEST_F(SURecorderTest, TheStopIsReportedOnceAfterTheStopCallReturns)
{
    // The recording log handler lets the end of the test check that a stop while idle writes no
    // line.
    auto log = std::make_shared<LogRecorder>();
    SULog::setHandler(log);
    SULog::setLogEnable(true);
    start();
    runFor(1);
    waitForBuffers(2);
    recorder_->stopRecord();
    // stopRecord returns with the recorder no longer running, but the stop callback comes only
    // once the run loop turns.
    EXPECT_EQ(listener_->stops, 0);
    EXPECT_FALSE(recorder_->isRunning());
    runUntilIdle();
    EXPECT_EQ(listener_->stops, 1);
    const int delivered = listener_->buffers;
    // Five more seconds must add neither buffers nor a second stop.
    runFor(5);
    EXPECT_EQ(listener_->stops, 1);
    EXPECT_EQ(listener_->buffers, delivered);

    // A stop when nothing runs does nothing, and says nothing.
    const auto lines = log->lines.size();
    recorder_->stopRecord();
    runUntilIdle();
    EXPECT_EQ(listener_->stops, 1);
    EXPECT_EQ(log->lines.size(), lines);
    SULog::setLogEnable(false);
}

TEST_F(SURecorderTest, AStopBeforeTheStartIsReportedCancelsTheStart)
{
    struct Case {
        const char* name;
        bool setUpFinished;
    };
    const Case cases[] = { { "stopped right away", false }, { "stopped once the set-up ended", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener outlives each case, so its counters are reset by hand.
        listener_->starts = 0;
        listener_->stops = 0;
        listener_->buffers = 0;
        recorder_->startRecord();
        // The second case calls recordStopped before stopRecord as well as after it.
        if (c.setUpFinished)
            recorder_->recordStopped();
        recorder_->stopRecord();
        recorder_->recordStopped();
        runFor(2);
        // In either case no start is reported, exactly one stop is, no buffer arrives and no input
        // queue keeps capturing.
        EXPECT_EQ(listener_->starts, 0);
        EXPECT_EQ(listener_->stops, 1);
        EXPECT_EQ(listener_->buffers, 0);
        EXPECT_FALSE(recorder_->isRunning());
        EXPECT_EQ(capturingInputQueueCount(), 0u) << "the microphone is free";
    }
}

TEST_F(SURecorderTest, ASecondStartLeavesOneQueueFeedingTheDelegate)
{
    start();
    runFor(1);
    waitForBuffers(2);
    recorder_->startRecord();
    // A start while running reports a second start. Exactly four buffers in the next two seconds
    // show that one queue, not two, feeds the delegate.
    ASSERT_TRUE(runUntil([&] { return listener_->starts == 2 && recorder_->powers(); }, "the second start"));
    const int before = listener_->buffers;
    runFor(2);
    waitForBuffers(before + 4);
    EXPECT_EQ(listener_->buffers, before + 4);
}

}
}
