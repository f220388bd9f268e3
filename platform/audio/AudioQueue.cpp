/*
 * Backs the input audio queue functions with a reference-counted queue object, tracked in a
 * process-wide registry keyed by the raw reference handed to callers. Starting a queue schedules a
 * repeating run-loop timer, one buffer's duration apart, that counts ticks, and starts a capture
 * thread that, for each tick with a buffer enqueued, fills that buffer from the microphone,
 * measures its levels and passes it to the callback. Buffers must be allocated from the same queue
 * before they are enqueued. Stop ends the ticks and the thread, and Dispose then drops the queue
 * from the registry.
 */
#include "platform/audio/AudioQueue.h"

#include "platform/audio/Microphone.h"
#include "platform/foundation/NSTimer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr float kSilenceDecibels = -120.0f;

// Converts a linear level to decibels, floored at -120: 0.5 gives about -6.02, and 0 or less gives
// -120.
float decibels(double level)
{
    return level > 0 ? std::max(kSilenceDecibels, static_cast<float>(20 * std::log10(level))) : kSilenceDecibels;
}

}

// Shared ownership lets the capture thread and the timer's weak reference outlive removal from the
// registry.
struct OpaqueAudioQueue : std::enable_shared_from_this<OpaqueAudioQueue> {
    AudioStreamBasicDescription format;
    AudioQueueInputCallback callback = nullptr;
    void* userData = nullptr;

    // Guards every field below that changes after creation; the capture thread and API calls from
    // other threads both take it.
    std::mutex mutex;
    std::condition_variable changed;
    // Held through unique_ptr so buffer and data addresses given to callers stay fixed as the
    // vectors grow.
    std::vector<std::unique_ptr<AudioQueueBuffer>> buffers;
    std::vector<std::unique_ptr<std::vector<unsigned char>>> storage;
    std::deque<AudioQueueBufferRef> enqueued;
    // Ticks not yet served by a fill; they pile up while no buffer is enqueued and are then served
    // one per buffer.
    int pendingTicks = 0;
    bool stopping = false;
    bool metering = false;
    std::vector<AudioQueueLevelMeterState> levels;
    std::shared_ptr<NSTimer> clock;
    std::thread thread;

    void capture();
    void fill(AudioQueueBuffer& buffer);
    void stop();
};

namespace {

// The queues alive in the process, so that a queue reference handed out stays checkable.
struct QueueRegistry {
    std::mutex mutex;
    std::map<AudioQueueRef, std::shared_ptr<OpaqueAudioQueue>> queues;
};

QueueRegistry& liveQueues()
{
    static QueueRegistry instance;
    return instance;
}

// Returns null for any reference not in the registry, which every API call turns into an error.
std::shared_ptr<OpaqueAudioQueue> find(AudioQueueRef queue)
{
    std::lock_guard lock(liveQueues().mutex);
    auto found = liveQueues().queues.find(queue);
    return found == liveQueues().queues.end() ? nullptr : found->second;
}

}

void OpaqueAudioQueue::fill(AudioQueueBuffer& buffer)
{
    const auto channels = static_cast<int>(format.mChannelsPerFrame);
    // The whole capacity is filled: 4096 bytes of 16-bit stereo, 4 bytes a frame, is 1024 frames.
    const std::size_t frames = buffer.mAudioDataBytesCapacity / format.mBytesPerFrame;
    auto* samples = static_cast<int16_t*>(buffer.mAudioData);
    kovaline::Microphone::read(samples, frames, channels, format.mSampleRate);
    buffer.mAudioDataByteSize = static_cast<uint32_t>(frames * format.mBytesPerFrame);

    std::vector<AudioQueueLevelMeterState> measured(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        double peak = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            // Scales a 16-bit sample to -1 to 1, so full scale reads about 0 dB.
            const double value = samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] / 32768.0;
            sum += value * value;
            peak = std::max(peak, std::abs(value));
        }
        const double rms = frames > 0 ? std::sqrt(sum / static_cast<double>(frames)) : 0;
        measured[static_cast<std::size_t>(c)] = { decibels(rms), decibels(peak) };
    }
    // Levels are swapped in under the lock because AudioQueueGetProperty reads them from another
    // thread.
    std::lock_guard lock(mutex);
    levels = std::move(measured);
}

void OpaqueAudioQueue::capture()
{
    std::unique_lock lock(mutex);
    while (true) {
        // Both a tick and a buffer are needed, so a fill waits for whichever comes second.
        changed.wait(lock, [this] { return stopping || (pendingTicks > 0 && !enqueued.empty()); });
        if (stopping)
            return;
        --pendingTicks;
        AudioQueueBufferRef buffer = enqueued.front();
        enqueued.pop_front();
        // Unlocked while filling and calling back, since fill takes the mutex and the callback
        // typically re-enqueues the buffer, which locks it too.
        lock.unlock();
        fill(*buffer);
        callback(userData, this, buffer);
        lock.lock();
    }
}

void OpaqueAudioQueue::stop()
{
    std::shared_ptr<NSTimer> timer;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Ticks already counted are dropped, so no more buffers are filled after stop.
        pendingTicks = 0;
        // Moving the timer out under the lock makes capturingInputQueueCount stop counting this
        // queue at once.
        timer = std::move(clock);
    }
    changed.notify_all();
    if (timer)
        timer->invalidate();
    // Joining from the capture thread itself would throw, so a stop called from the callback
    // leaves the thread to end on return.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        thread.join();
}

std::size_t kovaline::capturingInputQueueCount()
{
    std::lock_guard lock(liveQueues().mutex);
    return static_cast<std::size_t>(std::count_if(liveQueues().queues.begin(), liveQueues().queues.end(), [](const auto& entry) {
        std::lock_guard queueLock(entry.second->mutex);
        // A queue counts from AudioQueueStart until stop moves its clock out.
        return entry.second->clock != nullptr;
    }));
}

OSStatus AudioQueueNewInput(const AudioStreamBasicDescription* format, AudioQueueInputCallback callback, void* userData,
    AudioQueueRef* outQueue)
{
    if (!format || !callback || !outQueue)
        return kAudioQueueErr_InvalidQueueType;
    // Only packed 16-bit integer PCM is accepted: stereo needs exactly 4 bytes a frame.
    if (format->mFormatID != kAudioFormatLinearPCM || format->mBitsPerChannel != 16 || format->mChannelsPerFrame == 0
        || format->mBytesPerFrame != 2 * format->mChannelsPerFrame || format->mSampleRate <= 0)
        return kAudioFormatUnsupportedDataFormatError;
    auto queue = std::make_shared<OpaqueAudioQueue>();
    queue->format = *format;
    queue->callback = callback;
    queue->userData = userData;
    std::lock_guard lock(liveQueues().mutex);
    // The registry keeps the only long-lived reference, until AudioQueueDispose removes it.
    liveQueues().queues.emplace(queue.get(), queue);
    *outQueue = queue.get();
    return 0;
}

OSStatus AudioQueueGetProperty(AudioQueueRef queueRef, uint32_t property, void* data, uint32_t* ioSize)
{
    auto queue = find(queueRef);
    if (!queue || !data || !ioSize)
        return kAudioQueueErr_InvalidQueueType;
    std::lock_guard lock(queue->mutex);
    if (property == kAudioQueueProperty_StreamDescription) {
        if (*ioSize < sizeof(AudioStreamBasicDescription))
            return kAudioQueueErr_InvalidPropertySize;
        std::memcpy(data, &queue->format, sizeof(AudioStreamBasicDescription));
        *ioSize = sizeof(AudioStreamBasicDescription);
        return 0;
    }
    if (property == kAudioQueueProperty_MaximumOutputPacketSize) {
        if (*ioSize < sizeof(uint32_t))
            return kAudioQueueErr_InvalidPropertySize;
        // Each packet here is one frame, so the largest packet is one frame's bytes.
        std::memcpy(data, &queue->format.mBytesPerFrame, sizeof(uint32_t));
        *ioSize = sizeof(uint32_t);
        return 0;
    }
    if (property == kAudioQueueProperty_CurrentLevelMeterDB) {
        if (!queue->metering)
            return kAudioQueueErr_InvalidProperty;
        // Writes at most one state per channel, limited by room: room for 4 states on a 2-channel
        // queue writes 2 and shrinks ioSize to match; channels not yet measured read -120.
        const std::size_t wanted = std::min<std::size_t>(*ioSize / sizeof(AudioQueueLevelMeterState), queue->format.mChannelsPerFrame);
        std::vector<AudioQueueLevelMeterState> levels(wanted, { kSilenceDecibels, kSilenceDecibels });
        std::copy_n(queue->levels.begin(), std::min(wanted, queue->levels.size()), levels.begin());
        std::memcpy(data, levels.data(), wanted * sizeof(AudioQueueLevelMeterState));
        *ioSize = static_cast<uint32_t>(wanted * sizeof(AudioQueueLevelMeterState));
        return 0;
    }
    return kAudioQueueErr_InvalidProperty;
}

OSStatus AudioQueueSetProperty(AudioQueueRef queueRef, uint32_t property, const void* data, uint32_t size)
{
    auto queue = find(queueRef);
    if (!queue || !data)
        return kAudioQueueErr_InvalidQueueType;
    if (property != kAudioQueueProperty_EnableLevelMetering)
        return kAudioQueueErr_InvalidProperty;
    if (size != sizeof(uint32_t))
        return kAudioQueueErr_InvalidPropertySize;
    uint32_t enable = 0;
    std::memcpy(&enable, data, sizeof enable);
    std::lock_guard lock(queue->mutex);
    queue->metering = enable != 0;
    return 0;
}

OSStatus AudioQueueAllocateBuffer(AudioQueueRef queueRef, uint32_t byteSize, AudioQueueBufferRef* outBuffer)
{
    auto queue = find(queueRef);
    // A buffer must hold at least one whole frame.
    if (!queue || !outBuffer || byteSize < queue->format.mBytesPerFrame)
        return kAudioQueueErr_InvalidBuffer;
    std::lock_guard lock(queue->mutex);
    auto& bytes = queue->storage.emplace_back(std::make_unique<std::vector<unsigned char>>(byteSize));
    auto& buffer = queue->buffers.emplace_back(std::make_unique<AudioQueueBuffer>());
    buffer->mAudioDataBytesCapacity = byteSize;
    buffer->mAudioData = bytes->data();
    *outBuffer = buffer.get();
    return 0;
}

OSStatus AudioQueueEnqueueBuffer(AudioQueueRef queueRef, AudioQueueBufferRef buffer)
{
    auto queue = find(queueRef);
    if (!queue)
        return kAudioQueueErr_InvalidQueueType;
    {
        std::lock_guard lock(queue->mutex);
        // Only a buffer allocated from this queue may be enqueued.
        const bool owned = std::any_of(queue->buffers.begin(), queue->buffers.end(), [&](const auto& b) { return b.get() == buffer; });
        if (!owned)
            return kAudioQueueErr_InvalidBuffer;
        queue->enqueued.push_back(buffer);
    }
    // Woken outside the lock so the capture thread can take it at once.
    queue->changed.notify_all();
    return 0;
}

OSStatus AudioQueueStart(AudioQueueRef queueRef)
{
    auto queue = find(queueRef);
    if (!queue)
        return kAudioQueueErr_InvalidQueueType;
    std::lock_guard lock(queue->mutex);
    // A queue starts once only, and only with at least one buffer allocated.
    if (queue->thread.joinable() || queue->buffers.empty())
        return kAudioQueueErr_CannotStart;
    // Tick spacing is the first buffer's duration: 4096 bytes of 16-bit mono at 16000 Hz is 0.128
    // seconds.
    const double seconds = queue->buffers.front()->mAudioDataBytesCapacity / (queue->format.mBytesPerFrame * queue->format.mSampleRate);
    std::weak_ptr<OpaqueAudioQueue> weak = queue;
    queue->clock = NSTimer::scheduledTimerWithTimeInterval(seconds, true, [weak](NSTimer&) {
        // The timer holds a weak reference so a disposed queue's timer does nothing.
        auto self = weak.lock();
        if (!self)
            return;
        {
            std::lock_guard lock(self->mutex);
            ++self->pendingTicks;
        }
        self->changed.notify_all();
    });
    // The thread owns a strong reference, so the queue outlives disposal until capture returns.
    queue->thread = std::thread([queue] { queue->capture(); });
    return 0;
}

OSStatus AudioQueueStop(AudioQueueRef queueRef, bool)
{
    auto queue = find(queueRef);
    if (!queue)
        return kAudioQueueErr_InvalidQueueType;
    queue->stop();
    return 0;
}

OSStatus AudioQueueDispose(AudioQueueRef queueRef, bool immediate)
{
    auto queue = find(queueRef);
    if (!queue)
        return kAudioQueueErr_InvalidQueueType;
    AudioQueueStop(queueRef, immediate);
    // Freed from its own thread, the thread goes on until its callback returns.
    if (queue->thread.joinable())
        queue->thread.detach();
    std::lock_guard lock(liveQueues().mutex);
    // From here the reference is unknown to every API call.
    liveQueues().queues.erase(queueRef);
    return 0;
}
