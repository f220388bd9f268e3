#pragma once

#include "platform/audio/AVAudioSession.h"

#include <cstddef>
#include <cstdint>

// The input audio queue: captures the microphone (`kovaline::Microphone`) into the buffers
// enqueued on it and hands each filled buffer to its callback on the queue's own thread. The
// buffers are filled at the pace of the run loop's clock, one buffer's duration apart, so that
// tests record in virtual time.
struct AudioStreamBasicDescription {
    double mSampleRate = 0;
    uint32_t mFormatID = 0;
    uint32_t mFormatFlags = 0;
    uint32_t mBytesPerPacket = 0;
    uint32_t mFramesPerPacket = 0;
    uint32_t mBytesPerFrame = 0;
    uint32_t mChannelsPerFrame = 0;
    uint32_t mBitsPerChannel = 0;
    uint32_t mReserved = 0;
};

constexpr uint32_t kAudioFormatLinearPCM = fourCharCode("lpcm");
constexpr uint32_t kLinearPCMFormatFlagIsSignedInteger = 1u << 2;
constexpr uint32_t kLinearPCMFormatFlagIsPacked = 1u << 3;

struct AudioQueueBuffer {
    uint32_t mAudioDataBytesCapacity = 0;
    void* mAudioData = nullptr;
    uint32_t mAudioDataByteSize = 0;
};
using AudioQueueBufferRef = AudioQueueBuffer*;

struct OpaqueAudioQueue;
using AudioQueueRef = OpaqueAudioQueue*;
using AudioQueueInputCallback = void (*)(void* inUserData, AudioQueueRef inAQ, AudioQueueBufferRef inBuffer);

// One channel's level in decibels relative to full scale.
struct AudioQueueLevelMeterState {
    float mAveragePower = 0;
    float mPeakPower = 0;
};

constexpr uint32_t kAudioQueueProperty_StreamDescription = fourCharCode("aqft");
constexpr uint32_t kAudioQueueProperty_MaximumOutputPacketSize = fourCharCode("xops");
constexpr uint32_t kAudioQueueProperty_EnableLevelMetering = fourCharCode("aqme");
constexpr uint32_t kAudioQueueProperty_CurrentLevelMeterDB = fourCharCode("aqmd");

constexpr OSStatus kAudioQueueErr_InvalidBuffer = -66687;
constexpr OSStatus kAudioQueueErr_InvalidQueueType = -66682;
constexpr OSStatus kAudioQueueErr_InvalidProperty = -66680;
constexpr OSStatus kAudioQueueErr_InvalidPropertySize = -66679;
constexpr OSStatus kAudioFormatUnsupportedDataFormatError = fourCharCode("fmt?");
constexpr OSStatus kAudioQueueErr_CannotStart = -66681;

OSStatus AudioQueueNewInput(const AudioStreamBasicDescription* format, AudioQueueInputCallback callback, void* userData,
    AudioQueueRef* outQueue);
OSStatus AudioQueueGetProperty(AudioQueueRef queue, uint32_t property, void* data, uint32_t* ioSize);
OSStatus AudioQueueSetProperty(AudioQueueRef queue, uint32_t property, const void* data, uint32_t size);
OSStatus AudioQueueAllocateBuffer(AudioQueueRef queue, uint32_t byteSize, AudioQueueBufferRef* outBuffer);
OSStatus AudioQueueEnqueueBuffer(AudioQueueRef queue, AudioQueueBufferRef buffer);
OSStatus AudioQueueStart(AudioQueueRef queue);
// Stops capturing: buffers not yet filled are dropped and the queue's thread has ended on return
// (unless called from that thread, which ends after its callback returns).
OSStatus AudioQueueStop(AudioQueueRef queue, bool immediate);
// Stops the queue and frees it with its buffers.
OSStatus AudioQueueDispose(AudioQueueRef queue, bool immediate);

namespace kovaline {

// How many input queues capture the microphone now: started and not yet stopped.
std::size_t capturingInputQueueCount();

}
