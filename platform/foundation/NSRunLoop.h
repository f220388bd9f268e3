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
class NSRunLoop {
public:
    using Task = std::function<void()>;
    // Hears how long, in real seconds, each task or delayed call took to run.
    using TaskObserver = std::function<void(double seconds)>;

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
    bool runUntil(const std::function<bool()>& condition, double realBoundSeconds);
    void run();
    void stop();

private:
    NSRunLoop();

    bool runPostedBatch();
    void runTask(Task& task);
    bool fireOneDue();
    std::optional<double> nextDue() const;
    // Waits until a task is posted, a delayed call falls due or is added, a stop, or the deadline.
    void waitForWork(std::chrono::steady_clock::time_point realDeadline);

    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<Task> posted_;
    std::map<std::pair<double, uint64_t>, Task> delayed_;
    std::unordered_map<uint64_t, double> dueById_;
    uint64_t nextId_ = 1;
    // Counts the delayed calls added, so that a wait wakes to recompute its deadline.
    uint64_t delayedAdded_ = 0;
    std::thread::id thread_;
    bool stopRequested_ = false;
    TaskObserver taskObserver_;
};
