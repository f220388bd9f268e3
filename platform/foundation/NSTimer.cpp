/*
 * Timers run on the main run loop's monotonic schedule. Scheduling hands the run loop a closure
 * that holds a shared pointer to the timer, which keeps the timer alive while the run loop holds
 * that closure. Each scheduled firing clears the stored id, then either books the next run or
 * marks a one-shot timer invalid, and only after that calls the block.
 */
#include "platform/foundation/NSTimer.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PlatformClock.h"

#include <algorithm>

namespace {

// The platform never lets a repeating timer spin: a non-positive interval behaves as 0.1 ms.
constexpr double kMinimumInterval = 0.0001;

}

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(double interval, bool repeats, Block block)
{
    auto timer = std::make_shared<NSTimer>();
    // For example, 0 seconds and -5 seconds both become 0.0001.
    timer->interval_ = std::max(interval, kMinimumInterval);
    timer->repeats_ = repeats;
    timer->block_ = std::move(block);
    timer->scheduleAt(kovaline::PlatformClock::monotonic() + timer->interval_);
    return timer;
}

void NSTimer::scheduleAt(double monotonicTime)
{
    due_ = monotonicTime;
    auto self = sharedAs<NSTimer>();
    scheduledId_ = NSRunLoop::mainRunLoop().scheduleAt(due_, [self] { self->fireScheduled(); });
}

void NSTimer::fireScheduled()
{
    scheduledId_ = 0;
    if (!valid_)
        return;
    // The next run or invalidity is settled before the block runs, so a block that calls
    // invalidate cancels the booking just made.
    if (repeats_)
        scheduleAt(due_ + interval_);
    else
        valid_ = false;
    auto block = block_;
    block(*this);
}

void NSTimer::fire()
{
    if (!valid_)
        return;
    // Invalidating first also cancels the pending scheduled run, so a one-shot block runs only
    // once.
    if (!repeats_)
        invalidate();
    auto block = block_;
    block(*this);
}

void NSTimer::invalidate()
{
    if (!valid_)
        return;
    valid_ = false;
    if (scheduledId_)
        NSRunLoop::mainRunLoop().cancel(scheduledId_);
    scheduledId_ = 0;
}
