#pragma once

#include "platform/foundation/NSObject.h"

#include <cstdint>
#include <functional>
#include <memory>

// A one-shot or repeating timer on the main run loop, which keeps it alive while it is valid.
class NSTimer : public NSObject {
public:
    using Block = std::function<void(NSTimer&)>;

    static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double interval, bool repeats, Block block);

    void invalidate();
    bool isValid() const { return valid_; }
    double timeInterval() const { return interval_; }
    // Runs the block now; a one-shot timer is then invalid, a repeating one keeps its schedule.
    void fire();

private:
    void scheduleAt(double monotonicTime);
    void fireScheduled();

    double interval_ = 0;
    bool repeats_ = false;
    bool valid_ = true;
    double due_ = 0;
    uint64_t scheduledId_ = 0;
    Block block_;
};
