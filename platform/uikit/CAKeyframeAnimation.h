#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>
#include <string>
#include <vector>

class CAKeyframeAnimation;

// Hears when a layer animation ends; every call is optional.
class CAAnimationDelegate {
public:
    virtual ~CAAnimationDelegate() = default;
    virtual void animationDidStart(CAKeyframeAnimation&) { }
    // finished is false when the animation was removed before its end.
    virtual void animationDidStop(CAKeyframeAnimation&, bool) { }
};

// A layer animation that moves one property (by key path, such as "transform.scale") through
// a list of values over its duration. Headless, the values are not applied: the layer holds
// the animation under its key until it ends.
class CAKeyframeAnimation : public NSObject {
public:
    static std::shared_ptr<CAKeyframeAnimation> animationWithKeyPath(std::string keyPath);

    const std::string& keyPath() const { return keyPath_; }
    const std::vector<double>& values() const { return values_; }
    void setValues(std::vector<double> values) { values_ = std::move(values); }
    double duration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }
    std::weak_ptr<CAAnimationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<CAAnimationDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::string keyPath_;
    std::vector<double> values_;
    double duration_ = 0;
    std::weak_ptr<CAAnimationDelegate> delegate_;
};
