/*
 * Tests of the recording service, fed by the simulated microphone's tone. ServiceRecorder logs the
 * delegate's reports, and CountingConverter sits between the service and a real encoder, or none,
 * to count buffers and optionally fail. The fixture builds the service with the recorder as its
 * owner and plugs in a converter. It starts the service and waits for the start report and the
 * meter levels, then advances the virtual clock and waits for the microphone thread's buffers
 * before stopping. The tests cover file naming and format, the 300-second limit, level metering,
 * failures, interruption, session category, permission answers and keeping file names inside the
 * record folder.
 */
#include "audio/RecordEncoderConverter.h"
#include "audio/SURecordService.h"

#include "platform/audio/AVAudioSession.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/PlatformTest.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <regex>

namespace kovaline {
namespace {

// Writes down what the service reports.
class ServiceRecorder : public SURecordServiceDelegate {
public:
    // Only start, stop and exception go into events; numeric reports go to their own lists, so
    // order checks on events stay short.
    void didStartRecordService() override { events.push_back("start"); }
    void didStopRecordService() override { events.push_back("stop"); }
    void durationOnRecording(double seconds) override { durations.push_back(seconds); }
    void didGetRecordException(const NSError& error) override
    {
        events.push_back("exception");
        errors.push_back(error);
    }
    void levelMeterOnRecording(float level) override { meters.push_back(level); }
    void dbOnRecording(float level) override { dbs.push_back(level); }
    void averagePower(float average, float peak) override
    {
        averages.push_back(average);
        peaks.push_back(peak);
    }

    Events events;
    std::vector<double> durations;
    std::vector<NSError> errors;
    std::vector<float> meters;
    std::vector<float> dbs;
    std::vector<float> averages;
    std::vector<float> peaks;
};

// A converter plugged in as a caller would: it counts the captured buffers and hands them to
// the real encoder, or refuses the first one.
class CountingConverter : public SURecordDataConvertProtocol {
public:
    explicit CountingConverter(std::shared_ptr<SURecordDataConvertProtocol> encoder, bool refuse = false)
        : encoder_(std::move(encoder))
        , refuse_(refuse)
    {
    }
    // The delegate is also given to the wrapped encoder, so its own errors reach the service
    // directly.
    void setDelegate(std::weak_ptr<SURecordDataConverterDelegate> delegate) override
    {
        delegate_ = delegate;
        if (encoder_)
            encoder_->setDelegate(delegate);
    }
    void reset() override
    {
        if (encoder_)
            encoder_->reset();
    }
    void pushPCMData(const std::string& data) override
    {
        // pushes counts every call, the refused one included; only the first push can be refused.
        if (pushes++ == 0 && refuse_) {
            // An empty task wakes the run loop so a waiting runUntil rechecks its condition.
            NSRunLoop::mainRunLoop().post([] { });
            // This domain and code are what the failure test finds in the owner's last error.
            if (auto delegate = delegate_.lock())
                delegate->didGetConvertError(NSError("TestEncoder", 7, "refused"));
            return;
        }
        if (encoder_)
            encoder_->pushPCMData(data);
        // Wakes the test's run loop, which waits for the count.
        NSRunLoop::mainRunLoop().post([] { });
    }
    void stopConvert() override
    {
        ++stops;
        if (encoder_)
            encoder_->stopConvert();
    }

    // Atomic because pushPCMData runs on the microphone's thread while the test reads the counts
    // on the main thread.
    std::atomic<int> pushes = 0;
    std::atomic<int> stops = 0;

private:
    std::shared_ptr<SURecordDataConvertProtocol> encoder_;
    std::weak_ptr<SURecordDataConverterDelegate> delegate_;
    bool refuse_;
};

class SURecordServiceTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Every test starts with a 440 Hz tone at half amplitude unless it sets its own.
        Microphone::setTone(kFrequency, 0.5);
        service_ = std::make_shared<SURecordService>(owner_);
    }
    void TearDown() override
    {
        // Stopping joins the microphone's thread, so the service ends here and not on that thread.
        if (service_)
            service_->stopToRecord();
        service_.reset();
        // Silence is restored so one test's microphone input does not carry into the next.
        Microphone::setSilence();
        PlatformTest::TearDown();
    }

    void plugConverter(std::shared_ptr<SURecordDataConvertProtocol> encoder, bool refuse = false)
    {
        converter_ = std::make_shared<CountingConverter>(std::move(encoder), refuse);
        service_->setConvert(converter_);
    }
    // Until the start is reported and the microphone's queue runs (its levels can be read).
    void startAndWait()
    {
        service_->startToRecord();
        // A non-empty result from powers() shows that the microphone's queue is running and its
        // levels can be read.
        ASSERT_TRUE(runUntil([&] { return !owner_->events.empty() && service_->recorder()->powers(); }, "the start and the microphone's levels"));
    }
    // Advances the clock and waits until the microphone delivered what the time holds.
    void recordFor(double seconds)
    {
        const int before = converter_->pushes;
        runFor(seconds);
        // The expected count truncates seconds over the buffer length, so a partial buffer is not
        // waited for.
        const int expected = before + static_cast<int>(seconds / SURecorder::kBufferSeconds);
        ASSERT_TRUE(runUntil([&] { return converter_->pushes >= expected; }, "the microphone's buffers"));
    }
    void stopAndWait()
    {
        service_->stopToRecord();
        ASSERT_TRUE(runUntil([&] { return owner_->events.back() == "stop"; }, "the stop"));
    }
    // Ends the service, which finishes the file's writes; the file lives on with its record.
    std::shared_ptr<SURecordInfo> finish()
    {
        // The record info is kept past the service; dropping the last reference to it later
        // deletes the file, as the first test checks.
        auto info = service_->recordInfo();
        service_->stopToRecord();
        service_.reset();
        return info;
    }

    static constexpr double kFrequency = 440.0;
    std::shared_ptr<ServiceRecorder> owner_ = std::make_shared<ServiceRecorder>();
    std::shared_ptr<SURecordService> service_;
    std::shared_ptr<CountingConverter> converter_;
};

TEST_F(SURecordServiceTest, RecordsAToneIntoTheRecordFolderNamedAfterTheStartTime)
{
    plugConverter(std::make_shared<RecordEncoderConverter>(RecordEncoderConverter::Format::Mp3));
    startAndWait();
    EXPECT_EQ(owner_->events, (Events { "start" }));
    EXPECT_EQ(AVAudioSession::sharedInstance()->category(), AVAudioSessionCategoryRecord);
    recordFor(3);
    stopAndWait();
    EXPECT_EQ(owner_->events, (Events { "start", "stop" }));
    // Durations come once per recorded second, 1, 2 and 3, and once more on stop with the final 3.
    EXPECT_EQ(owner_->durations, (std::vector<double> { 1, 2, 3, 3 }));
    EXPECT_EQ(converter_->stops, 1);
    // Stopping returns the session to playback.
    EXPECT_EQ(AVAudioSession::sharedInstance()->category(), AVAudioSessionCategoryPlayback);

    auto info = finish();
    const std::string folder = home() + "/Documents/record/";
    const std::string path = info->filePath();
    ASSERT_TRUE(path.starts_with(folder));
    // The name is formed from the test clock's start time, then nine digits, then the extension.
    EXPECT_TRUE(std::regex_match(path.substr(folder.size()), std::regex(R"(2026-1212-\d{9}\.mp3)"))) << path;
    const auto bytes = NSFileManager::defaultManager().contentsAtPath(path);
    ASSERT_TRUE(bytes);
    const auto decoded = Mp3Decoder::decodeAll(*bytes);
    EXPECT_EQ(decoded.sampleRate, 44100);
    // Decoded stereo at 44.1 kHz; the length only has to be within 0.1 s of 3 s.
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_NEAR(static_cast<double>(decoded.samples.size()) / 2 / 44100, 3.0, 0.1);
    // A 1% tolerance allows up to 4.4 Hz of error.
    EXPECT_NEAR(toneFrequency(decoded.samples, 2, 44100), kFrequency, kFrequency * 0.01);

    info.reset();
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(path));
}

TEST_F(SURecordServiceTest, RecordsIntoTheFormatTheFileNameAsks)
{
    service_->recordInfo()->setFileName("take.wav");
    // The encoder is chosen from the path's extension, here WAV.
    plugConverter(RecordEncoderConverter::forFilePath(service_->recordInfo()->filePath()));
    startAndWait();
    recordFor(2);
    stopAndWait();
    auto info = finish();
    const auto sound = readSoundFile(info->filePath());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    // WAV adds no padding, so the frame count is exactly two seconds' worth.
    EXPECT_EQ(sound->frames, 2u * 44100);
    EXPECT_NEAR(toneFrequency(sound->samples, 2, 44100), kFrequency, kFrequency * 0.01);
}

TEST_F(SURecordServiceTest, TheTimeLimitStopsTheRecording)
{
    // Ten minutes of tone would only slow the microphone's thread down.
    Microphone::setSilence();
    plugConverter(nullptr);
    startAndWait();
    // At 299.5 s recording continues with 299 last reported; the next 0.5 s reaches the 300-second
    // limit, which stops the recording, and ten further seconds bring no buffers and no new
    // duration.
    recordFor(299.5);
    EXPECT_TRUE(service_->recordInfo()->isRecording());
    EXPECT_EQ(owner_->durations.back(), 299);
    runFor(0.5);
    ASSERT_TRUE(runUntil([&] { return owner_->events.back() == "stop"; }, "the stop"));
    EXPECT_FALSE(service_->recordInfo()->isRecording());
    EXPECT_EQ(owner_->durations.back(), 300);
    EXPECT_EQ(service_->recordInfo()->duration(), 300);
    const int delivered = converter_->pushes;
    runFor(10);
    EXPECT_EQ(converter_->pushes, delivered);
    EXPECT_EQ(owner_->durations.back(), 300);
}

TEST_F(SURecordServiceTest, TheLevelMeterFollowsTheInput)
{
    struct Case {
        const char* name;
        double amplitude;
        float meter;
        float db;
    };
    // A sine's mean power lies 3 dB under its peak: amplitude 0.1414 is -20 dB, 0.3536 is -12.04 dB.
    const Case cases[] = {
        { "-20 dB", 0.1414, 60.0f, 37.9f },
        { "-12 dB", 0.3536, 67.96f, 60.0f },
        { "silence", 0.0, -40.0f, 0.0f },
    };
    plugConverter(nullptr);
    startAndWait();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Microphone::setTone(kFrequency, c.amplitude);
        recordFor(1);
        runFor(0.3);
        EXPECT_NEAR(owner_->meters.back(), c.meter, 0.1);
        EXPECT_NEAR(owner_->dbs.back(), c.db, 0.2);
        EXPECT_NEAR(owner_->averages.back(), c.meter - 80, 0.1);
        // Silence has no finite peak in dB, since log10(0) is minus infinity, so its peak is not
        // checked.
        if (c.amplitude > 0) {
            // The peak is the amplitude in dB: 0.1414 gives about -17 dB.
            EXPECT_NEAR(owner_->peaks.back(), 20 * std::log10(c.amplitude), 0.1);
        }
    }
}

TEST_F(SURecordServiceTest, AFailureEndsTheRecordingAndStopsTheMicrophone)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Events events;
        bool started;
    };
    // The first two failures come before the start is reported, so only "exception" is logged; the
    // converter's refusal comes after start, giving start, exception and stop.
    const Case cases[] = {
        { "session refused", [] {
             AVAudioSession::sharedInstance()->setCategoryError(NSError("AVAudioSessionErrorDomain", 560557684, "refused"));
         },
            { "exception" }, false },
        { "file cannot be opened", [this] { service_->recordInfo()->setFilePath(home() + "/no/such/folder/take.mp3"); },
            { "exception" }, false },
        { "converter refuses", [this] { plugConverter(nullptr, true); },
            { "start", "exception", "stop" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh owner and service each case, so events and errors start empty.
        owner_ = std::make_shared<ServiceRecorder>();
        service_ = std::make_shared<SURecordService>(owner_);
        plugConverter(nullptr);
        // Clears a category error left by the previous case.
        AVAudioSession::sharedInstance()->setCategoryError(std::nullopt);
        c.arrange();
        service_->startToRecord();
        // Cases that never start pass this wait at once.
        ASSERT_TRUE(runUntil([&] { return !c.started || service_->recorder()->powers(); }, "the microphone's levels"));
        // One buffer's time gives the microphone a chance to deliver its first, possibly refused,
        // push.
        runFor(SURecorder::kBufferSeconds);
        ASSERT_TRUE(runUntil([&] { return std::count(owner_->events.begin(), owner_->events.end(), "exception") == 1; }, "the exception"));
        // Counts are taken after the exception; five more seconds must add no meters or durations,
        // showing that reports stopped.
        const auto meters = owner_->meters.size();
        const auto durations = owner_->durations.size();
        runFor(5);
        ASSERT_TRUE(runUntil([&] { return owner_->events.size() >= c.events.size(); }, "the events"));
        EXPECT_EQ(owner_->events, c.events);
        EXPECT_FALSE(service_->recordInfo()->isRecording());
        EXPECT_FALSE(service_->recorder()->isRunning());
        // At most the single refused push reaches the converter.
        EXPECT_LE(converter_->pushes, 1);
        EXPECT_EQ(owner_->meters.size(), meters);
        EXPECT_EQ(owner_->durations.size(), durations);
        EXPECT_EQ(owner_->errors.size(), 1u);
        if (c.started) {
            EXPECT_EQ(converter_->stops, 1);
        }
    }
    // After the loop the owner is the last case's, where the converter refused.
    EXPECT_EQ(owner_->errors.front().domain(), "TestEncoder");
}

TEST_F(SURecordServiceTest, AnInterruptionStopsTheRecording)
{
    plugConverter(nullptr);
    startAndWait();
    recordFor(1);
    // An interruption stops the recording and the service removes itself as the session's
    // delegate.
    AVAudioSession::sharedInstance()->beginInterruption();
    ASSERT_TRUE(runUntil([&] { return owner_->events.back() == "stop"; }, "the stop"));
    EXPECT_FALSE(service_->recordInfo()->isRecording());
    EXPECT_EQ(AVAudioSession::sharedInstance()->delegate(), nullptr);
}

TEST_F(SURecordServiceTest, MixedRecordingKeepsThePlayAndRecordSessionOnTheSpeaker)
{
    // Mixed mode uses play-and-record with mixing on the speaker, and the category stays after
    // stop instead of going back to playback.
    service_->setNeedMixAudioSession(true);
    plugConverter(nullptr);
    startAndWait();
    auto session = AVAudioSession::sharedInstance();
    EXPECT_EQ(session->category(), AVAudioSessionCategoryPlayAndRecord);
    EXPECT_EQ(session->categoryOptions(), AVAudioSessionCategoryOptionMixWithOthers);
    EXPECT_TRUE(session->overridesRouteToSpeaker());
    EXPECT_TRUE(session->isActive());
    stopAndWait();
    EXPECT_EQ(session->category(), AVAudioSessionCategoryPlayAndRecord);
}

TEST_F(SURecordServiceTest, APermissionAnswerReachesTheTargetWhileItExists)
{
    struct Target {
        void granted() { answers.push_back("granted"); }
        void refused() { answers.push_back("refused"); }
        Events answers;
    };
    struct Case {
        const char* name;
        bool offered;
        bool granted;
        const char* answer;
    };
    const Case cases[] = {
        { "granted", true, true, "granted" },
        { "refused", true, false, "refused" },
        { "no permission question", false, true, "refused" },
    };
    auto session = AVAudioSession::sharedInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session->setOffersRecordPermission(c.offered);
        session->setRecordPermissionGranted(c.granted);
        auto target = std::make_shared<Target>();
        // The answer calls one of the member pointers on the target, and only later through the
        // run loop, never during this call.
        SURecordService::checkRecordPermissionWithTarget(target, &Target::granted, &Target::refused);
        EXPECT_TRUE(target->answers.empty());
        runUntilIdle();
        // With no permission question offered, the answer is refused even though permission is
        // granted.
        EXPECT_EQ(target->answers, (Events { c.answer }));

        // A target dropped before its answer arrives: the run must only finish, with no call on
        // the dropped target.
        auto gone = std::make_shared<Target>();
        SURecordService::checkRecordPermissionWithTarget(gone, &Target::granted, &Target::refused);
        gone.reset();
        runUntilIdle();
    }
}

TEST_F(SURecordServiceTest, AFileNameNeverLeavesTheRecordFolder)
{
    struct Case {
        const char* name;
        std::string fileName;
        std::string file;
    };
    // Only the last path component is kept, and ".mp3" is added when it has no extension; "a.b"
    // counts as having one.
    const Case cases[] = {
        { "plain name", "take", "take.mp3" },
        { "own extension", "take.wav", "take.wav" },
        { "dot in the middle", "a.b", "a.b" },
        { "parent folders", "../../escape", "escape.mp3" },
        { "absolute path", "/etc/passwd", "passwd.mp3" },
        { "sub-folder", "day/take.mp3", "take.mp3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SURecordInfo info;
        info.setFileName(c.fileName);
        EXPECT_EQ(info.filePath(), home() + "/Documents/record/" + c.file);
    }
    // ".." leaves no usable name, so the timestamped default is used.
    SURecordInfo parent;
    parent.setFileName("..");
    EXPECT_TRUE(std::regex_match(parent.filePath(), std::regex(".*/Documents/record/2026-1212-\\d{9}\\.mp3")));
}

TEST_F(SURecordServiceTest, ANewRecordingOverwritesTheFormerFileOfTheSameRecord)
{
    plugConverter(std::make_shared<RecordEncoderConverter>(RecordEncoderConverter::Format::Wav));
    startAndWait();
    recordFor(2);
    stopAndWait();
    owner_->events.clear();
    startAndWait();
    recordFor(1);
    stopAndWait();
    auto info = finish();
    const auto sound = readSoundFile(info->filePath());
    ASSERT_TRUE(sound);
    // The second, one-second recording leaves exactly 44100 frames, so the earlier two-second file
    // was overwritten rather than appended to.
    EXPECT_EQ(sound->frames, 44100u);
}

}
}
