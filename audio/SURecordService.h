#pragma once

#include "audio/SURecordDataConvertProtocol.h"
#include "audio/SURecordDelegate.h"
#include "audio/SURecordInfo.h"
#include "audio/SURecordServiceDelegate.h"
#include "audio/SURecordedDataHandlerProtocol.h"
#include "audio/SURecorder.h"
#include "platform/audio/AVAudioSession.h"
#include "platform/foundation/NSObject.h"

#include <cstdint>
#include <functional>
#include <memory>

class NSTimer;

// Runs one recording at a time: sets up the audio session, drives the microphone recorder,
// counts the duration against a limit of 300 seconds, reports levels, and pushes the captured
// PCM through a pluggable converter whose output the data handler writes to the recording file.
// Any failure ends the recording and stops the recorder with it.
//
//   auto service = std::make_shared<SURecordService>(owner);
//   service->setConvert(converter);
//   service->startToRecord();   // didStartRecordService, then durations and levels
//   service->stopToRecord();    // didStopRecordService; the file is service->recordInfo()->filePath()
class SURecordService : public NSObject,
                        public SURecordDelegate,
                        public SURecordDataConverterDelegate,
                        public SURecordedDataHandlerDelegate,
                        public AVAudioSessionDelegate {
public:
    static constexpr int64_t kDefaultMaxRecordSeconds = 300;
    static constexpr double kDurationInterval = 1.0;
    static constexpr double kMeteringInterval = 0.3;

    SURecordService();
    explicit SURecordService(std::weak_ptr<SURecordServiceDelegate> delegate);
    ~SURecordService() override;

    // Asks for the record permission; the answer calls one of the two on the main thread,
    // while the target exists.
    template <class T>
    static void checkRecordPermissionWithTarget(const std::shared_ptr<T>& target, void (T::*success)(), void (T::*failed)())
    {
        std::weak_ptr<T> weak = target;
        checkRecordPermission([weak, success, failed](bool granted) {
            auto target = weak.lock();
            auto operation = granted ? success : failed;
            if (target && operation)
                ((*target).*operation)();
        });
    }

    void startToRecord();
    void stopToRecord();

    std::shared_ptr<SURecordInfo> recordInfo() const { return recordInfo_; }
    void setRecordInfo(std::shared_ptr<SURecordInfo> info) { recordInfo_ = std::move(info); }
    std::shared_ptr<SURecorder> recorder() const { return recorder_; }
    std::shared_ptr<SURecordedDataHandlerProtocol> dataHandler() const { return dataHandler_; }
    void setDataHandler(std::shared_ptr<SURecordedDataHandlerProtocol> handler) { dataHandler_ = std::move(handler); }
    std::shared_ptr<SURecordDataConvertProtocol> convert() const { return convert_; }
    void setConvert(std::shared_ptr<SURecordDataConvertProtocol> convert);
    bool needMixAudioSession() const { return needMixAudioSession_; }
    void setNeedMixAudioSession(bool mix) { needMixAudioSession_ = mix; }
    int64_t maxRecordSeconds() const { return maxRecordSeconds_; }
    void setMaxRecordSeconds(int64_t seconds) { maxRecordSeconds_ = seconds; }
    std::shared_ptr<SURecordServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SURecordServiceDelegate> delegate) { delegate_ = std::move(delegate); }

    // SURecordDelegate
    void recorderDidStartRecording() override;
    void recorderDidStopRecording() override;
    void recorderDidGetError(const NSError& error) override;
    void recorderDidGetRecordBytes(const void* bytes, uint64_t length) override;
    // SURecordDataConverterDelegate
    void didGetConvertData(const std::string& data) override;
    void didGetConvertError(const NSError& error) override;
    // SURecordedDataHandlerDelegate
    void didGetDataHandlerException(const NSError& error) override;
    // AVAudioSessionDelegate
    void beginInterruption() override;

private:
    static void checkRecordPermission(std::function<void(bool granted)> answer);
    std::optional<NSError> setUpSession();
    void onRecordStopped();
    void fail(const char* source, const NSError& error);
    double elapsed() const;
    void durationTick();
    void meteringTick();
    template <class Report>
    void post(Report report);

    std::shared_ptr<SURecordInfo> recordInfo_ = std::make_shared<SURecordInfo>();
    std::shared_ptr<SURecorder> recorder_ = std::make_shared<SURecorder>();
    std::shared_ptr<SURecordedDataHandlerProtocol> dataHandler_;
    std::shared_ptr<SURecordDataConvertProtocol> convert_;
    std::shared_ptr<NSTimer> durationTimer_;
    std::shared_ptr<NSTimer> meteringTimer_;
    double startRecordingTimestamp_ = 0;
    bool needMixAudioSession_ = false;
    int64_t maxRecordSeconds_ = kDefaultMaxRecordSeconds;
    std::weak_ptr<SURecordServiceDelegate> delegate_;
    // The handler made at creation; the service becomes its delegate, and the recorder's, once
    // it is shared (at the first start).
    std::weak_ptr<SURecordedDataHandlerProtocol> ownHandler_;
    bool delegatesSet_ = false;
};
