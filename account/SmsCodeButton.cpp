/*
 * Drives the SMS-code button of the account screens. create sets the button and loads the
 * interval; send checks the phone and locks the button. The service's answer, judged by the
 * policy, either unlocks the button with a failure message or records the kind's start time and
 * starts a repeating one-second timer. Each tick works out the seconds left from the clock and, at
 * zero, stops the timer, retitles the button and unlocks it. The callbacks and the timer capture
 * this object and its owner strongly, while the button and the timer are reached weakly.
 */
#include "account/SmsCodeButton.h"

#include "account/ReadableText.h"
#include "core/api/ApiService.h"
#include "core/api/ZAVApi.h"
#include "platform/foundation/NSDate.h"
#include "platform/kits/ShortMessageView.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cmath>

namespace kovaline {
namespace {

constexpr int32_t kSendCodeType = 0;
constexpr const char* kFailedWithReasonFormat = "发送失败:{}";
constexpr const char* kSecondsFormat = "{}秒";

double now()
{
    return NSDate::date().timeIntervalSince1970();
}

}

// Login asks for a random password, counts any code of 1 or more as success, and shows the plain
// failure text.
SmsCodePolicy SmsCodePolicy::login()
{
    return { Request::RandomPassword, false, false, false };
}

SmsCodePolicy SmsCodePolicy::registration()
{
    return { Request::MessageCode, true, true, false };
}

SmsCodePolicy SmsCodePolicy::forgottenPassword()
{
    return registration();
}

// The only policy that keeps its timer.
SmsCodePolicy SmsCodePolicy::changePassword()
{
    return { Request::MessageCode, true, true, true };
}

SmsCodePolicy SmsCodePolicy::tradePasswordPopup()
{
    return registration();
}

// Needs a result but shows the plain failure text.
SmsCodePolicy SmsCodePolicy::gestureRecheck()
{
    return { Request::MessageCode, true, false, false };
}

SmsCodeButton::SmsCodeButton(SmsCodePolicy policy, std::weak_ptr<NSObject> owner)
    : policy_(policy)
    , owner_(std::move(owner))
{
}

std::shared_ptr<SmsCodeButton> SmsCodeButton::create(SmsCodePolicy policy, const std::shared_ptr<NSObject>& owner,
    const std::shared_ptr<UIButton>& button)
{
    // The constructor is private, so the object is built through new; the button is set before the
    // interval loads.
    auto made = std::shared_ptr<SmsCodeButton>(new SmsCodeButton(policy, owner));
    made->setButton(button);
    made->loadInterval();
    return made;
}

void SmsCodeButton::loadInterval()
{
    // The default applies at once, so a send before the init parameters arrive still counts down
    // 60 seconds.
    verityInterval_ = kDefaultInterval;
    std::weak_ptr<SmsCodeButton> weak = sharedAs<SmsCodeButton>();
    ApiService::getInitParameterWithBlock([weak](std::shared_ptr<ApiService> service) {
        auto self = weak.lock();
        if (!self || service->vCodeInterval() == 0)
            return;
        // A service interval of 0 keeps the current value, a negative one sets 60, and 90 becomes
        // 90.
        self->verityInterval_ = service->vCodeInterval() > 0 ? service->vCodeInterval() : kDefaultInterval;
    });
}

double SmsCodeButton::beginVCodeTime(int kind) const
{
    auto found = beginVCodeTimes_.find(kind);
    // An unknown kind answers 0, so its remaining seconds come out negative and no countdown
    // resumes.
    return found == beginVCodeTimes_.end() ? 0 : found->second;
}

bool SmsCodeButton::isCounting() const
{
    auto timer = vcodeTimer_.lock();
    return timer && timer->isValid();
}

void SmsCodeButton::send(const std::string& phone, const std::shared_ptr<UIView>& messageHost, int kind)
{
    // An unreadable phone is refused with its alert before the button locks.
    if (!ReadableText::check(phone))
        return;
    // Locking before the request keeps a second tap from sending again while the request is under
    // way.
    lock();
    auto self = sharedAs<SmsCodeButton>();
    auto owner = owner_.lock();
    std::weak_ptr<UIView> host = messageHost;
    auto api = std::make_shared<ZAVApi>();
    if (policy_.request == SmsCodePolicy::Request::RandomPassword) {
        api->getrandompsw(phone, [self, owner, kind, host](int32_t code, const std::optional<std::string>& message, const nlohmann::json& result) {
            // Success needs a code of 1 or more and, when the policy asks for it, a non-null
            // result.
            self->answered(code >= 1 && (!self->policy_.needsResult || !result.is_null()), message, kind, host);
        });
        return;
    }
    api->getmessagecode(phone, kSendCodeType, std::nullopt,
        [self, owner, kind, host](int32_t code, const std::optional<std::string>& message, const std::optional<std::string>& result) {
            self->answered(code >= 1 && (!self->policy_.needsResult || result.has_value()), message, kind, host);
        });
}

void SmsCodeButton::answered(bool success, const std::optional<std::string>& message, int kind, const std::weak_ptr<UIView>& host)
{
    if (!success) {
        // Unlocking first lets the user try again at once after a failure.
        unlock();
        auto text = policy_.failureNamesReason ? fmt::format(kFailedWithReasonFormat, message.value_or("")) : std::string(kFailedText);
        ShortMessageView::showInView(host.lock(), text);
        return;
    }
    // Stops any running timer before the new one starts, so only one ticks.
    if (policy_.keepsTimer)
        stopTimer();
    // Start times are kept per kind so that switchToKind can resume a kind's countdown.
    beginVCodeTimes_[kind] = now();
    startCountdown();
    ShortMessageView::showInView(host.lock(), kSentText);
}

void SmsCodeButton::startCountdown()
{
    auto self = sharedAs<SmsCodeButton>();
    auto owner = owner_.lock();
    vcodeTimer_ = NSTimer::scheduledTimerWithTimeInterval(kTickSeconds, true, [self, owner](NSTimer& timer) {
        self->onWaitVCode(timer);
    });
}

void SmsCodeButton::onWaitVCode(NSTimer& timer)
{
    // Reads the kind on screen, not the kind sent, so after a switch the ticks follow the shown
    // kind.
    auto remaining = remainingSeconds(shownKind_);
    auto button = this->button();
    // For 59 seconds left, the disabled title shows the seconds format with 59, and the button
    // stays locked.
    if (remaining > 0) {
        if (button)
            button->setTitle(fmt::format(kSecondsFormat, remaining), UIControlStateDisabled);
        return;
    }
    timer.invalidate();
    // Only a screen that keeps its timer drops the reference here; isCounting reads the
    // invalidated timer either way.
    if (policy_.keepsTimer)
        vcodeTimer_.reset();
    if (button)
        button->setTitle(kRetryTitle, UIControlStateNormal);
    unlock();
}

int64_t SmsCodeButton::remainingSeconds(int kind) const
{
    // Interval 60, started at 1000.0, now 1000.4: 59.6, cut to 59. Now 1060.2: -0.2, cut to 0,
    // which ends the countdown.
    return static_cast<int64_t>(std::trunc(verityInterval_ - (now() - beginVCodeTime(kind))));
}

void SmsCodeButton::switchToKind(int kind)
{
    // Stops first so the old kind's timer no longer retitles the button.
    stopTimer();
    shownKind_ = kind;
    if (auto button = this->button())
        button->setTitle(kAskTitle, UIControlStateNormal);
    unlock();
    auto remaining = remainingSeconds(kind);
    // A kind never sent, or one that has run out, leaves the button ready.
    if (remaining < 1)
        return;
    lock();
    if (auto button = this->button())
        button->setTitle(fmt::format(kSecondsFormat, remaining), UIControlStateDisabled);
    startCountdown();
}

void SmsCodeButton::stopTimer()
{
    // The reference is cleared even when the run loop has already released the timer.
    if (auto timer = vcodeTimer_.lock())
        timer->invalidate();
    vcodeTimer_.reset();
}

void SmsCodeButton::lock()
{
    if (auto button = this->button()) {
        button->setEnabled(false);
        button->setUserInteractionEnabled(false);
    }
}

void SmsCodeButton::unlock()
{
    if (auto button = this->button()) {
        button->setEnabled(true);
        button->setUserInteractionEnabled(true);
    }
}

}
