#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/NSRunLoop.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Background workers: started on first use, joined when the process ends.
class WorkerPool {
public:
    static constexpr int kWorkers = 4;

    void submit(DispatchQueue::Task task)
    {
        {
            std::lock_guard lock(mutex_);
            if (workers_.empty())
                start();
            tasks_.push_back(std::move(task));
        }
        available_.notify_one();
    }

    ~WorkerPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        available_.notify_all();
        for (auto& worker : workers_)
            worker.join();
    }

private:
    void start()
    {
        for (int i = 0; i < kWorkers; ++i)
            workers_.emplace_back([this] { work(); });
    }

    void work()
    {
        while (true) {
            DispatchQueue::Task task;
            {
                std::unique_lock lock(mutex_);
                available_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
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
    std::deque<DispatchQueue::Task> tasks_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

WorkerPool& workerPool()
{
    static WorkerPool pool;
    return pool;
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
        workerPool().submit(std::move(task));
}

void DispatchQueue::asyncAfter(double delaySeconds, Task task)
{
    if (isMain_) {
        NSRunLoop::mainRunLoop().schedule(delaySeconds, std::move(task));
        return;
    }
    NSRunLoop::mainRunLoop().schedule(delaySeconds, [task = std::move(task)]() mutable {
        workerPool().submit(std::move(task));
    });
}

namespace kovaline {

bool isMainThread()
{
    return NSRunLoop::mainRunLoop().isMainThread();
}

}
