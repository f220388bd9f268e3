#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIButton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {

// How one screen's code button asks the service and reads the answer.
struct SmsCodePolicy {
    enum class Request { RandomPassword, MessageCode };

    Request request = Request::MessageCode;
    // Success needs a result besides a code of 1 or more.
    bool needsResult = true;
    // The failure message carries the reply's message ("发送失败:%@") instead of "发送失败".
    bool failureNamesReason = true;
    // The screen keeps its running timer: a new success stops it first, and each kind of
    // password has a countdown of its own that a switch of kind resumes.
    bool keepsTimer = false;

    static SmsCodePolicy login();
    static SmsCodePolicy registration();
    static SmsCodePolicy forgottenPassword();
    static SmsCodePolicy changePassword();
    static SmsCodePolicy tradePasswordPopup();
    static SmsCodePolicy gestureRecheck();
};

// The SMS-code button that every account screen with a code field has: locked from the tap
// until the request fails or a countdown of the SMS-code interval has run out, its disabled
// title showing the whole seconds left. The countdown reads the clock at each one-second tick,
// so late or skipped ticks do not stretch it. A request under way and a running countdown keep
// the owning screen alive, as its timer would.
//
//     vcode_ = SmsCodeButton::create(SmsCodePolicy::forgottenPassword(), self, btnVCode);   // view loaded
//     vcode_->send(tfPhone->text(), navigationController()->view());                       // on the tap
class SmsCodeButton : public NSObject {
public:
    static constexpr double kDefaultInterval = 60;
    static constexpr double kTickSeconds = 1.0;
    static constexpr const char* kSentText = "发送成功";
    static constexpr const char* kFailedText = "发送失败";
    static constexpr const char* kRetryTitle = "重新验证";
    static constexpr const char* kAskTitle = "获取验证码";
    // The countdown of a screen with one kind of code.
    static constexpr int kSingleKind = 0;

    // Made when the owner's view loads: takes the button and starts on the interval.
    static std::shared_ptr<SmsCodeButton> create(SmsCodePolicy policy, const std::shared_ptr<NSObject>& owner,
        const std::shared_ptr<UIButton>& button);

    const SmsCodePolicy& policy() const { return policy_; }
    // The button (held weakly, as an outlet).
    std::shared_ptr<UIButton> button() const { return button_.lock(); }
    void setButton(const std::shared_ptr<UIButton>& button) { button_ = button; }

    // 60 seconds, then the service's interval once the init parameters are known (60 again when
    // it is 0 or less).
    void loadInterval();
    double verityInterval() const { return verityInterval_; }
    // When the countdown of the kind started, in seconds since 1970; 0 before the first.
    double beginVCodeTime(int kind = kSingleKind) const;
    bool isCounting() const;

    // The tap, once the screen's own checks passed: locks the button and asks the service to
    // send to the phone. Success starts the countdown of the kind; the outcome shows as a short
    // message over the host view.
    void send(const std::string& phone, const std::shared_ptr<UIView>& messageHost, int kind = kSingleKind);

    // Change of the kind shown (screens that keep their timer): the running countdown stops and
    // the button is ready, titled "获取验证码"; when the new kind has a second or more left, its
    // countdown goes on at once.
    void switchToKind(int kind);

private:
    SmsCodeButton(SmsCodePolicy policy, std::weak_ptr<NSObject> owner);

    void answered(bool success, const std::optional<std::string>& message, int kind, const std::weak_ptr<UIView>& host);
    void startCountdown();
    void onWaitVCode(NSTimer& timer);
    // Whole seconds left of the kind's countdown, cut toward zero.
    int64_t remainingSeconds(int kind) const;
    void stopTimer();
    void lock();
    void unlock();

    SmsCodePolicy policy_;
    std::weak_ptr<NSObject> owner_;
    std::weak_ptr<UIButton> button_;
    double verityInterval_ = kDefaultInterval;
    std::map<int, double> beginVCodeTimes_;
    int shownKind_ = kSingleKind;
    // The run loop holds the running timer; this only reaches it.
    std::weak_ptr<NSTimer> vcodeTimer_;
};

}
