/*
 * Holds the process's one audio session. Setters change state unless an error injected through the
 * system-event operations refuses them. Playback observers sit in a map under a mutex, keyed by
 * increasing ids. Interruptions set the flag, then notify the observers, then tell the delegate,
 * and a media-services reset notifies the observers only. The legacy AudioSessionSetProperty call
 * goes to the shared instance.
 */
#include "platform/audio/AVAudioSession.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/SharedInstances.h"

#include <cstring>
#include <vector>

std::shared_ptr<AVAudioSession> AVAudioSession::sharedInstance()
{
    return kovaline::sharedInstance<AVAudioSession>();
}

bool AVAudioSession::setCategory(const std::string& category, NSError* error)
{
    return setCategory(category, 0, error);
}

bool AVAudioSession::setCategory(const std::string& category, uint32_t options, NSError* error)
{
    // While an injected category error is set, every call fails with it and the category stays as
    // it was.
    if (categoryError_) {
        if (error)
            *error = *categoryError_;
        return false;
    }
    category_ = category;
    categoryOptions_ = options;
    return true;
}

bool AVAudioSession::setActive(bool active, NSError* error)
{
    // Deactivating always succeeds; only activation can be refused.
    if (active && activationError_) {
        if (error)
            *error = *activationError_;
        return false;
    }
    active_ = active;
    return true;
}

void AVAudioSession::requestRecordPermission(std::function<void(bool granted)> response)
{
    // The answer is captured when the request is made, so changing the granted flag afterwards
    // does not alter a pending reply.
    NSRunLoop::mainRunLoop().post([response = std::move(response), granted = permissionGranted_] { response(granted); });
}

OSStatus AVAudioSession::setLegacyProperty(AudioSessionPropertyID property, uint32_t size, const void* data)
{
    // Accepts only the speaker-override property with exactly four bytes of non-null data; any
    // non-zero value turns the override on.
    if (property != kAudioSessionProperty_OverrideCategoryDefaultToSpeaker || size != sizeof(uint32_t) || !data)
        return kAudioSessionUnsupportedPropertyError;
    uint32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    speakerOverride_ = value != 0;
    return kAudioSessionNoError;
}

uint64_t AVAudioSession::addPlaybackObserver(std::function<void(Event)> observer)
{
    std::lock_guard lock(observersMutex_);
    observers_.emplace(nextObserver_, std::move(observer));
    // Ids start at 1 and only increase, so a removed id is never handed out again.
    return nextObserver_++;
}

void AVAudioSession::removePlaybackObserver(uint64_t id)
{
    std::lock_guard lock(observersMutex_);
    observers_.erase(id);
}

void AVAudioSession::notify(Event event)
{
    // Observers are copied under the lock and called outside it, so an observer may add or remove
    // observers without deadlocking.
    std::vector<std::function<void(Event)>> observers;
    {
        std::lock_guard lock(observersMutex_);
        for (const auto& [id, observer] : observers_)
            observers.push_back(observer);
    }
    for (const auto& observer : observers)
        observer(event);
}

void AVAudioSession::beginInterruption()
{
    interrupted_ = true;
    notify(Event::InterruptionBegan);
    // The delegate is held weakly; a destroyed delegate is skipped.
    if (auto delegate = delegate_.lock())
        delegate->beginInterruption();
}

void AVAudioSession::endInterruption()
{
    interrupted_ = false;
    notify(Event::InterruptionEnded);
    if (auto delegate = delegate_.lock())
        delegate->endInterruption();
}

void AVAudioSession::resetMediaServices()
{
    notify(Event::MediaServicesReset);
}

OSStatus AudioSessionSetProperty(AudioSessionPropertyID property, uint32_t size, const void* data)
{
    return AVAudioSession::sharedInstance()->setLegacyProperty(property, size, data);
}
