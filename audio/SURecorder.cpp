/*
 * Records the microphone through an input audio queue whose set-up runs on a thread of its own,
 * and numbers each start under queueMutex_ so that a stop arriving before the start is reported
 * can cancel it. startRecord spawns the thread, recordInBackground checks its number and builds
 * the queue, and reportStart checks the number again on the main run loop before telling the
 * delegate. inputCallback runs on the queue's thread, hands each filled buffer to the delegate and
 * re-enqueues it while running_ holds. reportStopOnce sends at most one stop report per start, and
 * the level getters average per-channel meter states under the same mutex.
 */
#include "audio/SURecorder.h"

#include "platform/foundation/NSRunLoop.h"
#include "shared_utils/log/SULog.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int32_t kVerboseLevel = 0;
constexpr double kSampleRate = 44100.0;
constexpr uint32_t kChannels = 2;
constexpr uint32_t kBitsPerChannel = 16;
// Two channels of 16 bits each make 2 × 2 = 4 bytes per frame.
constexpr uint32_t kBytesPerFrame = 4;
// metering adds 80, so −80 dB reads 0 and −30 dB reads 50.
constexpr float kMeteringOffset = 80.0f;
constexpr float kMeteringCeiling = 200.0f;
constexpr float kScaleFloorDecibels = -80.0f;
constexpr float kScaleTop = 120.0f;
// powers skips channel indexes above this.
constexpr std::size_t kMaximumChannelIndex = 127;

std::string recorderTag(const char* operation)
{
    // For example, recorderTag("stopRecord") gives "SURecorder (-[SURecorder stopRecord])".
    return std::string("SURecorder (-[SURecorder ") + operation + "])";
}

}

SURecorder::SURecorder() = default;

SURecorder::~SURecorder()
{
    // The set-up thread is joined first so it cannot still be building a queue while the queue is
    // disposed.
    recordStopped();
    running_ = false;
    disposeQueue();
}

void SURecorder::specifyAudioFormat()
{
    // Zeroing first leaves every field not set below at 0.
    format_ = {};
    format_.mSampleRate = kSampleRate;
    format_.mFormatID = kAudioFormatLinearPCM;
    format_.mFormatFlags = kLinearPCMFormatFlagIsSignedInteger | kLinearPCMFormatFlagIsPacked;
    format_.mBytesPerPacket = kBytesPerFrame;
    format_.mFramesPerPacket = 1;
    format_.mBytesPerFrame = kBytesPerFrame;
    format_.mChannelsPerFrame = kChannels;
    format_.mBitsPerChannel = kBitsPerChannel;
}

// With the fixed format, 44100 × 4 × 0.5 = 88200 bytes, under the cap; 2 seconds would give 352800
// and be cut to 327680. A packet size of 0 means variable-size packets, so the queue's largest
// output packet is used instead.
uint32_t SURecorder::bufferSizeForSeconds(const AudioStreamBasicDescription& format, AudioQueueRef queue, double seconds)
{
    uint32_t packetSize = format.mBytesPerPacket;
    if (packetSize == 0) {
        uint32_t size = sizeof(packetSize);
        AudioQueueGetProperty(queue, kAudioQueueProperty_MaximumOutputPacketSize, &packetSize, &size);
    }
    const double bytes = format.mSampleRate * packetSize * seconds;
    return bytes < kMaximumBufferBytes ? static_cast<uint32_t>(bytes) : kMaximumBufferBytes;
}

void SURecorder::startRecord()
{
    // A joinable std::thread must not be overwritten by the assignment below, or std::terminate
    // runs, so the earlier set-up thread is joined first.
    recordStopped();
    // A queue still running from an earlier start stops first, so that only one feeds the delegate.
    running_ = false;
    disposeQueue();
    // Cleared so that this start's stop can be reported again.
    stopReported_ = false;
    const uint64_t start = beginStart();
    // The thread holds only a weak reference, so it does nothing once the recorder is gone.
    std::weak_ptr<SURecorder> weak = weakAs<SURecorder>().lock();
    recordingThread_ = std::thread([weak, start] {
        if (auto self = weak.lock())
            self->recordInBackground(start);
    });
}

uint64_t SURecorder::beginStart()
{
    std::lock_guard lock(queueMutex_);
    // Starts are numbered 1, 2, 3, …; stopRecord sets pendingStart_ back to 0, so neither later
    // check matches a cancelled number.
    pendingStart_ = ++startCount_;
    return pendingStart_;
}

void SURecorder::recordInBackground(uint64_t start)
{
    // The whole set-up runs under the mutex, so stopRecord and levels wait until queue_ is
    // complete.
    std::lock_guard lock(queueMutex_);
    // A stop that came first cancelled this start: no queue is made.
    if (pendingStart_ != start)
        return;
    startQueue();
    std::weak_ptr<SURecorder> weak = weakAs<SURecorder>().lock();
    NSRunLoop::mainRunLoop().post([weak, start] {
        if (auto self = weak.lock())
            self->reportStart(start);
    });
}

void SURecorder::reportStart(uint64_t start)
{
    {
        // A stop before this report cancelled the start: its stop report stands alone.
        std::lock_guard lock(queueMutex_);
        if (pendingStart_ != start)
            return;
        // Zero marks the start as reported, so a later stopRecord relies on running_ alone.
        pendingStart_ = 0;
    }
    if (auto delegate = delegate_.lock())
        delegate->recorderDidStartRecording();
}

void SURecorder::recordStopped()
{
    if (!recordingThread_.joinable())
        return;
    // The set-up thread itself can only let go of its own handle.
    if (recordingThread_.get_id() == std::this_thread::get_id())
        recordingThread_.detach();
    else
        recordingThread_.join();
}

void SURecorder::startQueue()
{
    // Set before the queue starts so the first callbacks re-enqueue their buffers.
    running_ = true;
    specifyAudioFormat();
    AudioQueueNewInput(&format_, &SURecorder::inputCallback, this, &queue_);
    uint32_t size = sizeof(format_);
    // Reads back the description the queue settled on; the buffer size is computed from it.
    AudioQueueGetProperty(queue_, kAudioQueueProperty_StreamDescription, &format_, &size);
    bufferByteSize_ = bufferSizeForSeconds(format_, queue_, kBufferSeconds);
    for (auto& buffer : buffers_) {
        AudioQueueAllocateBuffer(queue_, bufferByteSize_, &buffer);
        AudioQueueEnqueueBuffer(queue_, buffer);
    }
    AudioQueueStart(queue_);
    const uint32_t enable = 1;
    AudioQueueSetProperty(queue_, kAudioQueueProperty_EnableLevelMetering, &enable, sizeof enable);
    SULog::logLevel(kVerboseLevel, recorderTag("recordInBackground:"), "===start recording===");
}

// Runs on the audio queue's thread with the raw pointer given to AudioQueueNewInput.
void SURecorder::inputCallback(void* userData, AudioQueueRef queue, AudioQueueBufferRef buffer)
{
    auto& self = *static_cast<SURecorder*>(userData);
    // The recorder outlives this call, or is already going away and takes no more buffers.
    auto keepAlive = std::static_pointer_cast<SURecorder>(self.weak_from_this().lock());
    if (!keepAlive)
        return;
    auto delegate = self.delegate_.lock();
    if (delegate)
        delegate->recorderDidGetRecordBytes(buffer->mAudioData, buffer->mAudioDataByteSize);
    // After running_ drops, the first buffer that arrives with no stop yet reported sends that
    // report and is not re-enqueued; later buffers go back to the queue.
    if (self.running_ || self.stopReported_)
        AudioQueueEnqueueBuffer(queue, buffer);
    else
        self.reportStopOnce();
    // Whoever let go of the delegate or the recorder during this call left their end to this
    // thread: the main thread does it instead, where the queue's thread can be joined.
    releaseOnMainThread(std::move(delegate));
    releaseOnMainThread(std::move(keepAlive));
}

template <class T>
void SURecorder::releaseOnMainThread(std::shared_ptr<T> object)
{
    // A count of 1 means this is the last owner, so the object moves into a posted block and its
    // release happens on the main run loop.
    if (object && object.use_count() == 1)
        NSRunLoop::mainRunLoop().post([object = std::move(object)] { });
}

void SURecorder::stopRecord()
{
    std::lock_guard lock(queueMutex_);
    // For example, start then stop before the set-up thread takes the mutex: pendingStart_ goes 1
    // → 0, startPending is true, queue_ is null, the stop is reported, and recordInBackground then
    // sees 0 ≠ 1 and makes no queue.
    const bool startPending = std::exchange(pendingStart_, 0) != 0;
    // Neither running nor pending: the call does nothing and sends no second report.
    if (!running_ && !startPending)
        return;
    running_ = false;
    if (queue_)
        AudioQueueStop(queue_, true);
    SULog::logLevel(kVerboseLevel, recorderTag("stopRecord"), "===stop recording===");
    reportStopOnce();
}

void SURecorder::reportStopOnce()
{
    // The exchange lets stopRecord and inputCallback race and still post only once.
    if (stopReported_.exchange(true))
        return;
    std::weak_ptr<SURecordDelegate> weak = delegate_;
    NSRunLoop::mainRunLoop().post([weak] {
        if (auto delegate = weak.lock())
            delegate->recorderDidStopRecording();
    });
}

void SURecorder::disposeQueue()
{
    std::lock_guard lock(queueMutex_);
    if (queue_)
        AudioQueueDispose(queue_, true);
    queue_ = nullptr;
    // Disposing the queue frees its buffers, so the stale references are dropped.
    buffers_ = {};
}

std::optional<std::vector<AudioQueueLevelMeterState>> SURecorder::levels()
{
    std::lock_guard lock(queueMutex_);
    if (!queue_ || channelNumbers_.empty())
        return std::nullopt;
    // One meter state per entry in channelNumbers_; size goes in as capacity and comes back
    // filled.
    std::vector<AudioQueueLevelMeterState> levels(channelNumbers_.size());
    auto size = static_cast<uint32_t>(levels.size() * sizeof(AudioQueueLevelMeterState));
    if (AudioQueueGetProperty(queue_, kAudioQueueProperty_CurrentLevelMeterDB, levels.data(), &size) != 0)
        return std::nullopt;
    return levels;
}

float SURecorder::metering()
{
    const auto measured = powers();
    if (!measured)
        return 0;
    return std::min(measured->at("AveragePower") + kMeteringOffset, kMeteringCeiling);
}

float SURecorder::db()
{
    const auto measured = powers();
    if (!measured)
        return 0;
    return getDdByAveragePower(measured->at("AveragePower"));
}

std::optional<std::map<std::string, float>> SURecorder::powers()
{
    const auto measured = levels();
    if (!measured)
        return std::nullopt;
    double average = 0;
    double peak = 0;
    for (int index : channelNumbers_) {
        if (index < 0 || static_cast<std::size_t>(index) > kMaximumChannelIndex || static_cast<std::size_t>(index) >= measured->size())
            continue;
        average += (*measured)[static_cast<std::size_t>(index)].mAveragePower;
        peak += (*measured)[static_cast<std::size_t>(index)].mPeakPower;
    }
    // The mean divides by every entry of channelNumbers_, skipped ones included.
    const auto count = static_cast<double>(channelNumbers_.size());
    return std::map<std::string, float> { { "AveragePower", static_cast<float>(average / count) },
        { "PeakPower", static_cast<float>(peak / count) } };
}

float SURecorder::getDdByAveragePower(float decibels)
{
    if (decibels < kScaleFloorDecibels)
        return 0;
    if (decibels >= 0.0f)
        return kScaleTop;
    // floorAmplitude is 10^−4; for −20 dB, (0.1 − 0.0001) / 0.9999 ≈ 0.0999, whose square root is
    // about 0.316, giving about 37.9.
    const float floorAmplitude = std::pow(10.0f, 0.05f * kScaleFloorDecibels);
    const float scale = 1.0f / (1.0f - floorAmplitude);
    return kScaleTop * std::sqrt((std::pow(10.0f, 0.05f * decibels) - floorAmplitude) * scale);
}
