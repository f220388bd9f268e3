#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/NSRunLoop.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Background workers, started on demand: a task that finds no idle worker gets a new one (up to
// a bound), so tasks that block waiting for later tasks of this queue cannot starve them. All
// finish every task, also those submitted meanwhile, and are joined when the process ends.
class WorkerPool {
public:
    static constexpr size_t kMaxWorkers = 64;

    void submit(DispatchQueue::Task task)
    {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            if (idle_ < tasks_.size() && workers_.size() < kMaxWorkers)
                workers_.emplace_back([this] { work(); });
        }
        available_.notify_one();
    }

    // Waits until every task submitted, those submitted meanwhile included, has run and been
    // released; false when that has not happened by the deadline.
    bool waitUntilDrained(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock lock(mutex_);
        return drained_.wait_until(lock, deadline, [this] { return tasks_.empty() && idle_ == workers_.size(); });
    }

    // A running task may still submit tasks (and start workers) while the pool joins: joins
    // until no worker is left.
    ~WorkerPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        available_.notify_all();
        while (true) {
            std::vector<std::thread> workers;
            {
                std::lock_guard lock(mutex_);
                workers.swap(workers_);
            }
            if (workers.empty())
                return;
            for (auto& worker : workers)
                worker.join();
        }
    }

private:
    void work()
    {
        while (true) {
            DispatchQueue::Task task;
            {
                std::unique_lock lock(mutex_);
                ++idle_;
                if (tasks_.empty() && idle_ == workers_.size())
                    drained_.notify_all();
                available_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                --idle_;
                if (tasks_.empty())
                    return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable available_;
    std::condition_variable drained_;
    std::deque<DispatchQueue::Task> tasks_;
    std::vector<std::thread> workers_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

WorkerPool& workerPool()
{
    static WorkerPool pool;
    return pool;
}

// The task counts as outside work of the main loop until it has run: what it posts there lands
// before a virtual clock moves on. The loop is made before the pool, so that it outlives the pool.
void submitToWorkers(DispatchQueue::Task task)
{
    NSRunLoop::mainRunLoop();
    workerPool().submit([work = std::make_shared<NSRunLoop::OutsideWork>("a background task"), task = std::move(task)] { task(); });
}

}

DispatchQueue::DispatchQueue(bool isMain)
    : isMain_(isMain)
{
}

DispatchQueue& DispatchQueue::main()
{
    static DispatchQueue queue(true);
    return queue;
}

DispatchQueue& DispatchQueue::global()
{
    static DispatchQueue queue(false);
    return queue;
}

void DispatchQueue::async(Task task)
{
    if (isMain_)
        NSRunLoop::mainRunLoop().post(std::move(task));
    else
        submitToWorkers(std::move(task));
}

bool DispatchQueue::waitForBackgroundTasks(double realBoundSeconds)
{
    const auto bound = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(realBoundSeconds));
    return workerPool().waitUntilDrained(std::chrono::steady_clock::now() + bound);
}

void DispatchQueue::asyncAfter(double delaySeconds, Task task)
{
    if (isMain_) {
        NSRunLoop::mainRunLoop().schedule(delaySeconds, std::move(task));
        return;
    }
    NSRunLoop::mainRunLoop().schedule(delaySeconds, [task = std::move(task)]() mutable {
        submitToWorkers(std::move(task));
    });
}

namespace kovaline {

bool isMainThread()
{
    return NSRunLoop::mainRunLoop().isMainThread();
}

}
