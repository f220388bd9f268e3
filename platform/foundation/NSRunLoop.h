#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

// The main run loop: the main queue (tasks posted from any thread) and delayed calls on the
// platform clock. The application runs it on the real clock; tests drive it in virtual time:
//
//   loop.post(task);                        // any thread; runs on a later turn, never inline
//   loop.runUntilIdle();                    // run what is due now, advance no time
//   loop.runFor(61);                        // advance virtual time, firing due calls in order
//   loop.runUntil([&] { return done; }, 5); // wait for real work (a reply) up to 5 real seconds
//
// The application may run on the virtual clock too: run() then moves the clock only as far as
// passTime() lets it, and only once the replies in flight have landed, so that when a reply lands
// is fixed by the calls made, never by the machine's speed:
//
//   loop.passTime(2);                       // run() fires what falls due within 2 seconds
//   loop.whenSettled(print);                // then, with nothing left in flight, prints
class NSRunLoop {
public:
    using Task = std::function<void()>;
    // Hears how long, in real seconds, each task or delayed call took to run.
    using TaskObserver = std::function<void(double seconds)>;

    // Held while work on another thread is to hand the main loop its outcome (a reply in flight, a
    // task of the background queue): from the start of the work until the outcome is posted.
    class OutsideWork {
    public:
        // What the work is, named when it holds the virtual clock past the hang guard.
        explicit OutsideWork(std::string what);
        ~OutsideWork();
        OutsideWork(const OutsideWork&) = delete;
        OutsideWork& operator=(const OutsideWork&) = delete;

        // Posts the outcome and ends the work in one step, waking the loop once.
        void handOver(Task outcome);

    private:
        uint64_t id_ = 0;
        bool ended_ = false;
    };
    // Real seconds that run() waits for a piece of outside work before it names it on the standard
    // error and moves the virtual clock without it: a guard against a hang, far past any reply.
    static constexpr double kOutsideWorkHangGuard = 120;

    static NSRunLoop& mainRunLoop();

    void post(Task task);
    // Runs the task once after the delay (seconds on the platform clock); the id cancels it.
    uint64_t schedule(double delaySeconds, Task task);
    uint64_t scheduleAt(double monotonicTime, Task task);
    bool cancel(uint64_t id);

    bool isMainThread() const;
    // The calling thread becomes the loop's thread (the test thread, or the application's).
    void bindToCurrentThread();
    // Drops every queued and delayed task, the task observer, and the outside work in flight, which
    // then holds the clock no longer: work begun before a reset never holds up what follows it.
    void reset();
    // Set on the loop's thread; replaces the observer before it, none removes it.
    void setTaskObserver(TaskObserver observer);

    void runUntilIdle();
    void runFor(double seconds);
    // Whether work on another thread is still to post its outcome (a reply in flight).
    bool hasOutsideWork() const;
    bool runUntil(const std::function<bool()>& condition, double realBoundSeconds);
    // Runs until the condition holds, or until nothing is left that could make it hold: nothing
    // posted and no outside work in flight (requests end by their own time-outs). Delayed calls are
    // not waited for: on the virtual clock they wait for time to be moved. True when it holds.
    bool runUntilSettled(const std::function<bool()>& condition);
    // Runs until stopped. On the virtual clock, whenever nothing is posted and no outside work is
    // in flight, moves the clock to the next delayed call within the time that passTime() lets pass.
    void run();
    // Runs the task from run() once the loop has settled: nothing posted or due, no outside work in
    // flight and no time left to pass. Such tasks run one at a time, in order, each on a settled loop.
    void whenSettled(Task task);
    void stop();
    // On the virtual clock, lets run() move the clock up to the seconds from now; on the real clock,
    // where time passes by itself, does nothing.
    void passTime(double seconds);

private:
    NSRunLoop();

    bool runPostedBatch();
    void runTask(Task& task);
    bool fireOneDue();
    // Runs what is due now; true when a posted task was among it.
    bool runDue();
    std::optional<double> nextDue() const;
    bool isStopRequested() const;
    // Runs the first task that waits for a settled loop; false when none waits.
    bool runSettledTask();
    // When the oldest outside work that still holds the virtual clock reaches the hang guard; none
    // when no outside work holds it.
    std::optional<std::chrono::steady_clock::time_point> outsideWorkGuard() const;
    // Names on the standard error the outside work that reached the hang guard; it holds the
    // virtual clock no longer.
    void releaseOverdueWork();
    // Moves the virtual clock to the next delayed call within the time to pass, or to its end; false
    // when there is no time to pass.
    bool passTimeStep();
    // Waits until a task is posted, a delayed call falls due or is added, outside work ends, a stop,
    // or the deadline.
    void waitForWork(std::chrono::steady_clock::time_point realDeadline);
    // Waits until a task is posted or outside work ends; false at once when neither can happen.
    bool waitForOutsideWork();
    uint64_t beginOutsideWork(std::string what);
    void endOutsideWork(uint64_t id);
    void postEndingOutsideWork(uint64_t id, Task task);

    // Outside work in flight: what it is, when it began and whether it still holds the virtual clock.
    struct PendingWork {
        std::string what;
        std::chrono::steady_clock::time_point began;
        bool holdsClock = true;
    };

    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<Task> posted_;
    std::map<std::pair<double, uint64_t>, Task> delayed_;
    std::unordered_map<uint64_t, double> dueById_;
    uint64_t nextId_ = 1;
    // Counts the delayed calls added, so that a wait wakes to recompute its deadline.
    uint64_t delayedAdded_ = 0;
    std::map<uint64_t, PendingWork> outsideWork_;
    uint64_t nextWorkId_ = 1;
    uint64_t outsideWorkEnded_ = 0;
    std::deque<Task> settledTasks_;
    // The monotonic time up to which run() may move the virtual clock.
    std::optional<double> passTimeUntil_;
    std::thread::id thread_;
    bool stopRequested_ = false;
    TaskObserver taskObserver_;
};
