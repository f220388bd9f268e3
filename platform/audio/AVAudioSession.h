#pragma once

#include "platform/foundation/NSError.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

using OSStatus = int32_t;
using AudioSessionPropertyID = uint32_t;

constexpr uint32_t fourCharCode(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24)
        | (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16)
        | (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) | static_cast<unsigned char>(code[3]);
}

constexpr AudioSessionPropertyID kAudioSessionProperty_OverrideCategoryDefaultToSpeaker = fourCharCode("cspk");
constexpr OSStatus kAudioSessionNoError = 0;
constexpr OSStatus kAudioSessionUnsupportedPropertyError = fourCharCode("pty?");

inline constexpr const char* AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline constexpr const char* AVAudioSessionCategoryRecord = "AVAudioSessionCategoryRecord";
inline constexpr const char* AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";
constexpr uint32_t AVAudioSessionCategoryOptionMixWithOthers = 1;

// Told when the system takes the audio away (a call) and gives it back.
class AVAudioSessionDelegate {
public:
    virtual ~AVAudioSessionDelegate() = default;
    virtual void beginInterruption() { }
    virtual void endInterruption() { }
};

// The application's audio session: its category and options, whether it is active, the
// record permission and the interruption delegate. What the system does to the session
// (interruptions, a media-services reset, refusals, the user's answer to the permission
// question) is driven through the operations under "system events", as tests and the console do.
class AVAudioSession {
public:
    static std::shared_ptr<AVAudioSession> sharedInstance();

    bool setCategory(const std::string& category, NSError* error = nullptr);
    bool setCategory(const std::string& category, uint32_t options, NSError* error = nullptr);
    const std::string& category() const { return category_; }
    uint32_t categoryOptions() const { return categoryOptions_; }
    bool setActive(bool active, NSError* error = nullptr);
    bool isActive() const { return active_; }

    // Asks the user once; the answer comes on the main queue, never inline.
    void requestRecordPermission(std::function<void(bool granted)> response);
    bool respondsToRecordPermissionRequest() const { return offersRecordPermission_; }

    std::shared_ptr<AVAudioSessionDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AVAudioSessionDelegate> delegate) { delegate_ = std::move(delegate); }

    // The legacy property of the route override (four-character code cspk).
    bool overridesRouteToSpeaker() const { return speakerOverride_; }
    OSStatus setLegacyProperty(AudioSessionPropertyID property, uint32_t size, const void* data);

    // What the players of the process hear of the session.
    enum class Event { InterruptionBegan, InterruptionEnded, MediaServicesReset };
    uint64_t addPlaybackObserver(std::function<void(Event)> observer);
    void removePlaybackObserver(uint64_t id);
    bool isInterrupted() const { return interrupted_; }

    // System events.
    void beginInterruption();
    void endInterruption();
    void resetMediaServices();
    void setCategoryError(std::optional<NSError> error) { categoryError_ = std::move(error); }
    void setActivationError(std::optional<NSError> error) { activationError_ = std::move(error); }
    void setRecordPermissionGranted(bool granted) { permissionGranted_ = granted; }
    void setOffersRecordPermission(bool offers) { offersRecordPermission_ = offers; }

private:
    void notify(Event event);

    std::string category_ = AVAudioSessionCategorySoloAmbient;
    uint32_t categoryOptions_ = 0;
    bool active_ = false;
    bool speakerOverride_ = false;
    bool interrupted_ = false;
    std::weak_ptr<AVAudioSessionDelegate> delegate_;
    std::optional<NSError> categoryError_;
    std::optional<NSError> activationError_;
    bool permissionGranted_ = true;
    bool offersRecordPermission_ = true;
    std::mutex observersMutex_;
    std::map<uint64_t, std::function<void(Event)>> observers_;
    uint64_t nextObserver_ = 1;
};

// The legacy session call that sets one property of the shared session.
OSStatus AudioSessionSetProperty(AudioSessionPropertyID property, uint32_t size, const void* data);
