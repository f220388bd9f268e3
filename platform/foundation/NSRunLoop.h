#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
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
// passTime() lets it, and only once the replies in flight have landed.
class NSRunLoop {
public:
    using Task = std::function<void()>;
    // Hears how long, in real seconds, each task or delayed call took to run.
    using TaskObserver = std::function<void(double seconds)>;

    // Held while work on another thread is to hand the main loop its outcome (a reply in flight, a
    // task of the background queue): from the start of the work until the outcome is posted.
    class OutsideWork {
    public:
        OutsideWork();
        ~OutsideWork();
        OutsideWork(const OutsideWork&) = delete;
        OutsideWork& operator=(const OutsideWork&) = delete;

        // Posts the outcome and ends the work in one step, waking the loop once.
        void handOver(Task outcome);

    private:
        bool ended_ = false;
    };
    // Real seconds that run() waits for outside work which posts nothing before it moves the
    // virtual clock all the same.
    static constexpr double kOutsideWorkPatience = 10;

    static NSRunLoop& mainRunLoop();

    void post(Task task);
    // Runs the task once after the delay (seconds on the platform clock); the id cancels it.
    uint64_t schedule(double delaySeconds, Task task);
    uint64_t scheduleAt(double monotonicTime, Task task);
    bool cancel(uint64_t id);

    bool isMainThread() const;
    // The calling thread becomes the loop's thread (the test thread, or the application's).
    void bindToCurrentThread();
    // Drops every queued and delayed task, and the task observer.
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
    // Moves the virtual clock to the next delayed call within the time to pass, or to its end; false
    // when there is no time to pass.
    bool passTimeStep();
    // Waits until a task is posted, a delayed call falls due or is added, outside work ends, a stop,
    // or the deadline.
    void waitForWork(std::chrono::steady_clock::time_point realDeadline);
    // Waits until a task is posted or outside work ends; false at once when neither can happen.
    bool waitForOutsideWork();
    void beginOutsideWork();
    void endOutsideWork();
    void postEndingOutsideWork(Task task);

    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<Task> posted_;
    std::map<std::pair<double, uint64_t>, Task> delayed_;
    std::unordered_map<uint64_t, double> dueById_;
    uint64_t nextId_ = 1;
    // Counts the delayed calls added, so that a wait wakes to recompute its deadline.
    uint64_t delayedAdded_ = 0;
    int outsideWork_ = 0;
    uint64_t outsideWorkEnded_ = 0;
    // The monotonic time up to which run() may move the virtual clock.
    std::optional<double> passTimeUntil_;
    std::thread::id thread_;
    bool stopRequested_ = false;
    TaskObserver taskObserver_;
};
