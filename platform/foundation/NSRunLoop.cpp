/*
 * Runs the main queue and delayed calls under one mutex, waking waiters through a condition
 * variable when a task is posted, a delayed call is added, outside work ends or a stop is asked
 * for. Delayed calls sit in a map ordered by due time, then id, with a second map from id to due
 * time for cancel. Every drain goes through runDue. On the virtual clock, run() moves time only
 * through passTimeStep, and only while no outside work holds the clock.
 */
#include "platform/foundation/NSRunLoop.h"

#include "platform/foundation/NSLog.h"
#include "platform/foundation/PlatformClock.h"

#include <chrono>
#include <cmath>
#include <vector>

using kovaline::PlatformClock;

NSRunLoop& NSRunLoop::mainRunLoop()
{
    // A function-local static, so the thread that first asks for the loop becomes its thread until
    // bindToCurrentThread.
    static NSRunLoop loop;
    return loop;
}

NSRunLoop::NSRunLoop()
    : thread_(std::this_thread::get_id())
{
}

NSRunLoop::OutsideWork::OutsideWork(std::string what)
    : id_(mainRunLoop().beginOutsideWork(std::move(what)))
{
}

NSRunLoop::OutsideWork::~OutsideWork()
{
    // Work that was never handed over is ended here, which still wakes the waiters.
    if (!ended_)
        mainRunLoop().endOutsideWork(id_);
}

void NSRunLoop::OutsideWork::handOver(Task outcome)
{
    // After the first hand-over the work has ended, so a later outcome is only posted.
    if (ended_) {
        mainRunLoop().post(std::move(outcome));
        return;
    }
    ended_ = true;
    mainRunLoop().postEndingOutsideWork(id_, std::move(outcome));
}

uint64_t NSRunLoop::beginOutsideWork(std::string what)
{
    std::lock_guard lock(mutex_);
    auto id = nextWorkId_++;
    outsideWork_.emplace(id, PendingWork { std::move(what), std::chrono::steady_clock::now() });
    return id;
}

void NSRunLoop::endOutsideWork(uint64_t id)
{
    {
        std::lock_guard lock(mutex_);
        outsideWork_.erase(id);
        ++outsideWorkEnded_;
    }
    wakeUp_.notify_all();
}

void NSRunLoop::postEndingOutsideWork(uint64_t id, Task task)
{
    {
        std::lock_guard lock(mutex_);
        // Queued and erased under one lock, so waitForOutsideWork never sees the work gone with
        // nothing posted in between, which would make runUntilSettled give up before the outcome
        // ran.
        posted_.push_back(std::move(task));
        outsideWork_.erase(id);
        ++outsideWorkEnded_;
    }
    wakeUp_.notify_all();
}

bool NSRunLoop::hasOutsideWork() const
{
    std::lock_guard lock(mutex_);
    return !outsideWork_.empty();
}

void NSRunLoop::post(Task task)
{
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    wakeUp_.notify_all();
}

uint64_t NSRunLoop::schedule(double delaySeconds, Task task)
{
    // Negative delays are clamped to zero: the call is due now but still runs only on a later
    // turn.
    return scheduleAt(PlatformClock::monotonic() + std::max(0.0, delaySeconds), std::move(task));
}

uint64_t NSRunLoop::scheduleAt(double monotonicTime, Task task)
{
    uint64_t id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        // Keying by due time and then id makes calls due at the same moment fire in the order they
        // were scheduled.
        delayed_.emplace(std::make_pair(monotonicTime, id), std::move(task));
        dueById_.emplace(id, monotonicTime);
        ++delayedAdded_;
    }
    wakeUp_.notify_all();
    return id;
}

bool NSRunLoop::cancel(uint64_t id)
{
    Task dropped;
    std::lock_guard lock(mutex_);
    auto found = dueById_.find(id);
    // An unknown id, or one already fired or cancelled, gives false.
    if (found == dueById_.end())
        return false;
    auto node = delayed_.extract({ found->second, id });
    dueById_.erase(found);
    // The task is destroyed after the lock is released: it may own objects whose
    // destructors schedule or cancel other calls.
    dropped = std::move(node.mapped());
    return true;
}

bool NSRunLoop::isMainThread() const
{
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == thread_;
}

void NSRunLoop::bindToCurrentThread()
{
    std::lock_guard lock(mutex_);
    thread_ = std::this_thread::get_id();
}

void NSRunLoop::reset()
{
    // Everything is swapped out under the lock and destroyed only when the function returns, after
    // the lock is released. Counters and ids are kept, so ids handed out before a reset never
    // match new calls.
    std::deque<Task> posted;
    std::map<std::pair<double, uint64_t>, Task> delayed;
    std::deque<Task> settled;
    {
        std::lock_guard lock(mutex_);
        posted.swap(posted_);
        delayed.swap(delayed_);
        settled.swap(settledTasks_);
        dueById_.clear();
        outsideWork_.clear();
        stopRequested_ = false;
        passTimeUntil_.reset();
    }
    taskObserver_ = nullptr;
}

void NSRunLoop::setTaskObserver(TaskObserver observer)
{
    taskObserver_ = std::move(observer);
}

void NSRunLoop::runTask(Task& task)
{
    if (!taskObserver_) {
        task();
        return;
    }
    // Copied first, so a task that replaces or removes the observer still has its own run reported
    // to the one set when it began.
    auto observer = taskObserver_;
    const auto start = std::chrono::steady_clock::now();
    task();
    observer(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

bool NSRunLoop::runPostedBatch()
{
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping out the whole queue makes tasks posted by this batch wait for the next one.
        batch.swap(posted_);
    }
    for (auto& task : batch)
        runTask(task);
    return !batch.empty();
}

bool NSRunLoop::fireOneDue()
{
    Task task;
    {
        std::lock_guard lock(mutex_);
        // At most one delayed call per pass, so the posted tasks it queues run before the next due
        // call.
        if (delayed_.empty() || delayed_.begin()->first.first > PlatformClock::monotonic())
            return false;
        auto node = delayed_.extract(delayed_.begin());
        dueById_.erase(node.key().second);
        task = std::move(node.mapped());
    }
    runTask(task);
    return true;
}

std::optional<double> NSRunLoop::nextDue() const
{
    std::lock_guard lock(mutex_);
    if (delayed_.empty())
        return std::nullopt;
    return delayed_.begin()->first.first;
}

bool NSRunLoop::runDue()
{
    bool ranPosted = false;
    while (true) {
        // Loops until a pass runs neither a posted task nor a due call.
        bool ran = runPostedBatch();
        bool fired = fireOneDue();
        ranPosted = ranPosted || ran;
        if (!ran && !fired)
            return ranPosted;
    }
}

void NSRunLoop::runUntilIdle()
{
    runDue();
}

void NSRunLoop::runFor(double seconds)
{
    // On the real clock it just runs for that long, with a real bound one second past it.
    if (!PlatformClock::isVirtual()) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        runUntil([&] { return std::chrono::steady_clock::now() >= deadline; }, seconds + 1);
        return;
    }
    double target = PlatformClock::monotonic() + seconds;
    runUntilIdle();
    // Jumps the virtual clock from one due call to the next: at monotonic 10 with calls due at 12
    // and 15, runFor(4) moves to 12 and fires, then stops at 14, leaving the call at 15 waiting.
    for (auto due = nextDue(); due && *due <= target; due = nextDue()) {
        PlatformClock::advance(*due - PlatformClock::monotonic());
        runUntilIdle();
    }
    PlatformClock::advance(target - PlatformClock::monotonic());
    runUntilIdle();
}

void NSRunLoop::waitForWork(std::chrono::steady_clock::time_point realDeadline)
{
    std::unique_lock lock(mutex_);
    auto until = realDeadline;
    // On the real clock the wait also ends when the earliest delayed call falls due; an overdue
    // one gives a deadline in the past. On the virtual clock time stands still while waiting.
    if (!PlatformClock::isVirtual() && !delayed_.empty()) {
        auto wait = std::chrono::duration<double>(delayed_.begin()->first.first - PlatformClock::monotonic());
        until = std::min(until, std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait));
    }
    // Counter snapshots let the wait end when a delayed call is added or outside work ends, events
    // that leave the queues unchanged.
    uint64_t addedBefore = delayedAdded_;
    uint64_t endedBefore = outsideWorkEnded_;
    wakeUp_.wait_until(lock, until, [&] {
        return !posted_.empty() || stopRequested_ || delayedAdded_ != addedBefore || outsideWorkEnded_ != endedBefore;
    });
}

bool NSRunLoop::runUntil(const std::function<bool()>& condition, double realBoundSeconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(realBoundSeconds));
    while (true) {
        runUntilIdle();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        waitForWork(deadline);
    }
}

bool NSRunLoop::runUntilSettled(const std::function<bool()>& condition)
{
    while (true) {
        runUntilIdle();
        if (condition())
            return true;
        if (!waitForOutsideWork())
            return false;
    }
}

bool NSRunLoop::waitForOutsideWork()
{
    std::unique_lock lock(mutex_);
    // With nothing posted and no outside work, nothing could wake the wait, so it gives up at
    // once; otherwise it waits with no deadline.
    if (posted_.empty() && outsideWork_.empty())
        return false;
    uint64_t endedBefore = outsideWorkEnded_;
    wakeUp_.wait(lock, [&] { return !posted_.empty() || outsideWorkEnded_ != endedBefore; });
    return true;
}

void NSRunLoop::run()
{
    {
        std::lock_guard lock(mutex_);
        // A stop asked for before run() starts is dropped.
        stopRequested_ = false;
    }
    const auto far = std::chrono::steady_clock::now() + std::chrono::hours(24 * 365);
    while (true) {
        runDue();
        if (isStopRequested())
            return;
        auto guard = outsideWorkGuard();
        // While outside work holds the virtual clock, time does not pass and settled tasks wait;
        // the loop waits for the work or its guard, then releases overdue work.
        if (guard && PlatformClock::isVirtual()) {
            waitForWork(*guard);
            releaseOverdueWork();
            continue;
        }
        // Settled tasks run one per turn, only when no time is left to pass.
        if (!guard && (passTimeStep() || runSettledTask()))
            continue;
        waitForWork(far);
    }
}

void NSRunLoop::whenSettled(Task task)
{
    {
        std::lock_guard lock(mutex_);
        settledTasks_.push_back(std::move(task));
    }
    wakeUp_.notify_all();
}

bool NSRunLoop::runSettledTask()
{
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (settledTasks_.empty())
            return false;
        task = std::move(settledTasks_.front());
        settledTasks_.pop_front();
    }
    runTask(task);
    return true;
}

std::optional<std::chrono::steady_clock::time_point> NSRunLoop::outsideWorkGuard() const
{
    std::optional<std::chrono::steady_clock::time_point> oldest;
    std::lock_guard lock(mutex_);
    for (const auto& [id, work] : outsideWork_) {
        if (work.holdsClock && (!oldest || work.began < *oldest))
            oldest = work.began;
    }
    if (!oldest)
        return std::nullopt;
    // With work begun at T, the guard falls at T plus 120 seconds.
    return *oldest + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kOutsideWorkHangGuard));
}

void NSRunLoop::releaseOverdueWork()
{
    const auto now = std::chrono::steady_clock::now();
    const auto guard = std::chrono::duration<double>(kOutsideWorkHangGuard);
    std::vector<std::string> overdue;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, work] : outsideWork_) {
            if (!work.holdsClock || now - work.began < guard)
                continue;
            work.holdsClock = false;
            overdue.push_back(work.what);
        }
    }
    for (const auto& what : overdue)
        NSLog("waited {:.0f} s for {}; the virtual clock moves on without it", kOutsideWorkHangGuard, what);
}

bool NSRunLoop::isStopRequested() const
{
    std::lock_guard lock(mutex_);
    return stopRequested_;
}

void NSRunLoop::passTime(double seconds)
{
    if (!PlatformClock::isVirtual() || !std::isfinite(seconds) || seconds < 0)
        return;
    double until = PlatformClock::monotonic() + seconds;
    std::lock_guard lock(mutex_);
    // The bound only grows: at monotonic 100, passTime(5) then passTime(2) leaves it at 105.
    passTimeUntil_ = std::max(passTimeUntil_.value_or(until), until);
}

bool NSRunLoop::passTimeStep()
{
    double next;
    {
        std::lock_guard lock(mutex_);
        if (!passTimeUntil_)
            return false;
        next = *passTimeUntil_;
        // A delayed call before the bound stops the clock there and keeps the bound; otherwise the
        // clock reaches the bound, which is cleared. With the bound at 105 and a call at 103, the
        // first step moves to 103, the next to 105.
        if (!delayed_.empty() && delayed_.begin()->first.first < next)
            next = delayed_.begin()->first.first;
        else
            passTimeUntil_.reset();
    }
    PlatformClock::advance(next - PlatformClock::monotonic());
    return true;
}

void NSRunLoop::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wakeUp_.notify_all();
}
