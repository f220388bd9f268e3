#pragma once

#include "audio/SURecordDelegate.h"
#include "platform/audio/AudioQueue.h"
#include "platform/foundation/NSObject.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Captures the microphone as 44.1 kHz 16-bit stereo PCM through an input audio queue with three
// half-second buffers, hands every filled buffer to its delegate and reports start and stop on
// the main thread. It also answers level-meter questions while the queue runs. A stop that
// comes before the start is reported (its set-up still running, or its report not yet
// delivered) cancels the start: one stop report and no start report.
//
//   auto recorder = std::make_shared<SURecorder>();
//   recorder->setDelegate(service);
//   recorder->startRecord();   // set up on a thread of its own
//   recorder->stopRecord();    // recorderDidStopRecording follows on the main thread
class SURecorder : public NSObject {
public:
    static constexpr double kBufferSeconds = 0.5;
    static constexpr uint32_t kMaximumBufferBytes = 327680;
    static constexpr int kBufferCount = 3;

    SURecorder();
    ~SURecorder() override;

    void startRecord();
    void stopRecord();
    // Waits for the set-up thread of the last start to end.
    void recordStopped();
    // The set-up thread's work for the start numbered `start`, unless a stop cancelled it.
    void recordInBackground(uint64_t start);
    void specifyAudioFormat();

    // The mean level of the channels in dB + 80, at most 200; 0 when the queue gives no levels.
    float metering();
    // The mean level on the 0 to 120 scale; 0 when the queue gives no levels.
    float db();
    // "AveragePower" and "PeakPower" in dB; nothing when the queue gives no levels.
    std::optional<std::map<std::string, float>> powers();
    static float getDdByAveragePower(float decibels);
    // The bytes of a buffer holding the seconds of audio, capped at 327,680.
    static uint32_t bufferSizeForSeconds(const AudioStreamBasicDescription& format, AudioQueueRef queue, double seconds);

    std::shared_ptr<SURecordDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SURecordDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isRunning() const { return running_; }

private:
    static void inputCallback(void* userData, AudioQueueRef queue, AudioQueueBufferRef buffer);
    template <class T>
    static void releaseOnMainThread(std::shared_ptr<T> object);
    // Numbers a new start and makes it the pending one.
    uint64_t beginStart();
    void reportStart(uint64_t start);
    // Makes, fills and starts the input queue; queueMutex_ is held.
    void startQueue();
    void reportStopOnce();
    void disposeQueue();
    std::optional<std::vector<AudioQueueLevelMeterState>> levels();

    AudioStreamBasicDescription format_;
    std::mutex queueMutex_;
    AudioQueueRef queue_ = nullptr;
    std::array<AudioQueueBufferRef, kBufferCount> buffers_ {};
    uint32_t bufferByteSize_ = 0;
    std::atomic<bool> running_ = false;
    std::atomic<bool> stopReported_ = false;
    // Under queueMutex_: the number of the start not yet reported (0: none), and of the last.
    uint64_t pendingStart_ = 0;
    uint64_t startCount_ = 0;
    std::vector<int> channelNumbers_ { 0, 1 };
    std::thread recordingThread_;
    std::weak_ptr<SURecordDelegate> delegate_;
};
