/*
 * Coordinates one recording. startToRecord sets up the shared audio session and the file, then
 * starts the recorder; the recorder's start report arms a 1 s duration timer and a 0.3 s level
 * timer. Captured PCM flows from the recorder to the converter and then to the data handler, which
 * writes the file. Failures, the recorder's stop report and destruction all end in
 * onRecordStopped. Delegate reports are posted to the main run loop through a weak reference.
 */
#include "audio/SURecordService.h"

#include "audio/SURecordedDataFileHandler.h"
#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "shared_utils/log/SULog.h"

namespace {

constexpr int32_t kServiceWarnLevel = 3;
constexpr uint32_t kServiceSpeakerRoute = fourCharCode("spkr");

std::string serviceTag(const char* operation)
{
    return std::string("SURecordService (-[SURecordService ") + operation + "])";
}

double now()
{
    return NSDate::date().timeIntervalSince1970();
}

}

// The handler is owned through dataHandler_ and watched through ownHandler_. startToRecord
// therefore sets the service as delegate only on this handler, and only while it is still alive.
SURecordService::SURecordService()
{
    auto handler = std::make_shared<SURecordedDataFileHandler>();
    ownHandler_ = handler;
    dataHandler_ = std::move(handler);
}

SURecordService::SURecordService(std::weak_ptr<SURecordServiceDelegate> delegate)
    : SURecordService()
{
    delegate_ = std::move(delegate);
}

SURecordService::~SURecordService()
{
    // The delegates are cleared first so that nothing reports to a service that is being
    // destroyed; onRecordStopped is then called directly to stop the timers, the converter and the
    // file.
    delegate_.reset();
    recorder_->setDelegate({});
    if (convert_)
        convert_->setDelegate({});
    if (dataHandler_)
        dataHandler_->setDelegate({});
    recorder_->stopRecord();
    onRecordStopped();
}

void SURecordService::checkRecordPermission(std::function<void(bool granted)> answer)
{
    auto session = AVAudioSession::sharedInstance();
    // When the session offers no request, the answer is still posted to the main run loop as a
    // refusal instead of being called right here.
    if (session->respondsToRecordPermissionRequest()) {
        session->requestRecordPermission(std::move(answer));
        return;
    }
    NSRunLoop::mainRunLoop().post([answer = std::move(answer)] { answer(false); });
}

void SURecordService::setConvert(std::shared_ptr<SURecordDataConvertProtocol> convert)
{
    if (convert_)
        convert_->setDelegate({});
    convert_ = std::move(convert);
    if (convert_)
        convert_->setDelegate(weakAs<SURecordService>().lock());
}

template <class Report>
void SURecordService::post(Report report)
{
    // The report runs later on the main run loop and is dropped if the delegate is gone by then.
    std::weak_ptr<SURecordServiceDelegate> weak = delegate_;
    NSRunLoop::mainRunLoop().post([weak, report = std::move(report)] {
        if (auto delegate = weak.lock())
            report(*delegate);
    });
}

std::optional<NSError> SURecordService::setUpSession()
{
    auto session = AVAudioSession::sharedInstance();
    NSError error;
    bool categorySet = false;
    if (needMixAudioSession_) {
        categorySet = session->setCategory(AVAudioSessionCategoryPlayAndRecord, AVAudioSessionCategoryOptionMixWithOthers, &error);
        const uint32_t route = kServiceSpeakerRoute;
        AudioSessionSetProperty(kAudioSessionProperty_OverrideCategoryDefaultToSpeaker, sizeof route, &route);
    } else {
        categorySet = session->setCategory(AVAudioSessionCategoryRecord, &error);
    }
    // Either failing call leaves its error in error, which is returned. The service registers for
    // interruptions only once the session is active.
    if (!categorySet || !session->setActive(true, &error))
        return error;
    session->setDelegate(weakAs<SURecordService>().lock());
    return std::nullopt;
}

void SURecordService::startToRecord()
{
    auto shared = weakAs<SURecordService>().lock();
    // The recorder and the service's own handler learn the service only once it is held by a
    // shared_ptr, and only the first time.
    if (shared && !delegatesSet_) {
        delegatesSet_ = true;
        recorder_->setDelegate(shared);
        if (auto handler = ownHandler_.lock())
            handler->setDelegate(shared);
    }
    if (const auto error = setUpSession()) {
        SULog::logLevel(kServiceWarnLevel, serviceTag("startToRecord"), "audioSession: {} {} {}", error->domain(), error->code(),
            error->localizedDescription());
        post([error = *error](SURecordServiceDelegate& delegate) { delegate.didGetRecordException(error); });
        return;
    }
    // This is set before the file is opened. An open failure reaches fail, which needs isRecording
    // to be true so that it stops the converter and closes the handler; fail then clears the flag
    // again.
    recordInfo_->setIsRecording(true);
    startRecordingTimestamp_ = 0;
    if (convert_)
        convert_->reset();
    if (dataHandler_) {
        // The queued close runs before setDumpFilePath opens the new file, because setDumpFilePath
        // first waits for the pending writes.
        dataHandler_->resetHandler();
        dataHandler_->setDumpFilePath(recordInfo_->filePath());
    }
    // A file that could not be opened has ended the recording already: the microphone stays off.
    if (!recordInfo_->isRecording())
        return;
    recorder_->startRecord();
}

void SURecordService::stopToRecord()
{
    if (recordInfo_->isRecording())
        recorder_->stopRecord();
}

void SURecordService::recorderDidStartRecording()
{
    // A start reported after the recording has already ended, for example through a failed file,
    // arms no timers.
    if (!recordInfo_->isRecording())
        return;
    std::weak_ptr<SURecordService> weak = weakAs<SURecordService>().lock();
    // Both timers hold the service weakly, so they do not keep it alive.
    durationTimer_ = NSTimer::scheduledTimerWithTimeInterval(kDurationInterval, true, [weak](NSTimer&) {
        if (auto service = weak.lock())
            service->durationTick();
    });
    meteringTimer_ = NSTimer::scheduledTimerWithTimeInterval(kMeteringInterval, true, [weak](NSTimer&) {
        if (auto service = weak.lock())
            service->meteringTick();
    });
    startRecordingTimestamp_ = now();
    post([](SURecordServiceDelegate& delegate) { delegate.didStartRecordService(); });
}

double SURecordService::elapsed() const
{
    // For example, a start at 1000.0 and a current time of 1012.5 give 12.5 seconds.
    return startRecordingTimestamp_ == 0 ? 0 : now() - startRecordingTimestamp_;
}

void SURecordService::durationTick()
{
    const double seconds = elapsed();
    recordInfo_->setDuration(static_cast<float>(seconds));
    if (auto delegate = delegate_.lock())
        delegate->durationOnRecording(seconds);
    // With the default 300 s limit and 1 s ticks, the first tick at 300 s or later stops the
    // recording.
    if (seconds >= static_cast<double>(maxRecordSeconds_))
        stopToRecord();
}

void SURecordService::meteringTick()
{
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    delegate->levelMeterOnRecording(recorder_->metering());
    delegate->dbOnRecording(recorder_->db());
    const auto powers = recorder_->powers();
    // Without a powers table, both values are reported as 0.
    delegate->averagePower(powers ? powers->at("AveragePower") : 0, powers ? powers->at("PeakPower") : 0);
}

void SURecordService::onRecordStopped()
{
    if (durationTimer_)
        durationTimer_->invalidate();
    if (meteringTimer_)
        meteringTimer_->invalidate();
    durationTimer_ = nullptr;
    meteringTimer_ = nullptr;
    // The timers are always cleared, but the rest runs once per recording, so a failure followed
    // by the recorder's stop report does not stop the converter twice.
    const bool wasRecording = recordInfo_->isRecording();
    recordInfo_->setIsRecording(false);
    if (!wasRecording)
        return;
    // The converter stops before the handler's close is queued, so bytes it hands over while
    // stopping are written first.
    if (convert_)
        convert_->stopConvert();
    if (dataHandler_)
        dataHandler_->onFinishGetData();
    if (!needMixAudioSession_)
        AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryPlayback);
}

void SURecordService::recorderDidStopRecording()
{
    onRecordStopped();
    auto session = AVAudioSession::sharedInstance();
    if (session->delegate().get() == this)
        session->setDelegate({});
    // The final duration goes to the delegate at once; the stop report follows on the main run
    // loop.
    const double seconds = elapsed();
    recordInfo_->setDuration(static_cast<float>(seconds));
    if (auto delegate = delegate_.lock())
        delegate->durationOnRecording(seconds);
    post([](SURecordServiceDelegate& delegate) { delegate.didStopRecordService(); });
}

void SURecordService::fail(const char* source, const NSError& error)
{
    SULog::logLevel(kServiceWarnLevel, serviceTag("fail:"), "{}: {} {} {}", source, error.domain(), error.code(), error.localizedDescription());
    // The recorder stops first, so that no captured buffer reaches the converter after it was told to stop.
    recorder_->stopRecord();
    onRecordStopped();
    post([error](SURecordServiceDelegate& delegate) { delegate.didGetRecordException(error); });
}

void SURecordService::recorderDidGetError(const NSError& error)
{
    fail("audioSession", error);
}

void SURecordService::didGetConvertError(const NSError& error)
{
    // The converter may report from any thread. fail touches the timers and the session, so it is
    // moved to the main run loop unless it is already there.
    if (NSRunLoop::mainRunLoop().isMainThread()) {
        fail("suMp3Converter", error);
        return;
    }
    std::weak_ptr<SURecordService> weak = weakAs<SURecordService>().lock();
    NSRunLoop::mainRunLoop().post([weak, error] {
        if (auto service = weak.lock())
            service->fail("suMp3Converter", error);
    });
}

void SURecordService::didGetDataHandlerException(const NSError& error)
{
    fail("suDataHandler", error);
}

void SURecordService::recorderDidGetRecordBytes(const void* bytes, uint64_t length)
{
    // The bytes are valid only during this call on the audio queue's thread, so they are copied
    // before they reach the converter.
    if (convert_)
        convert_->pushPCMData(std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length)));
}

void SURecordService::didGetConvertData(const std::string& data)
{
    // This may run on the converter's thread; the file handler only queues the bytes.
    if (dataHandler_)
        dataHandler_->onGetData(data);
}

void SURecordService::beginInterruption()
{
    stopToRecord();
}
