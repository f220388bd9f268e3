/*
 * Runs jobs on a pool that grows on demand. enqueue queues the job and starts a thread when the
 * queued jobs outnumber the idle workers and the cap allows. Each worker takes jobs from the front
 * under the one mutex until shutdown sets the stop flag and the queue is empty.
 */
#include "service/lib/ServiceWorkers.h"

namespace kovaline {

ServiceWorkers::ServiceWorkers(std::size_t most)
    : most_(most)
{
}

ServiceWorkers::~ServiceWorkers()
{
    shutdown();
}

void ServiceWorkers::enqueue(std::function<void()> job)
{
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // With 2 idle workers and 3 queued jobs a third thread starts, unless most_ threads already
    // exist.
    if (jobs_.size() > idle_ && threads_.size() < most_)
        threads_.emplace_back([this] { work(); });
    queued_.notify_one();
}

void ServiceWorkers::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    queued_.notify_all();
    for (auto& thread : threads)
        thread.join();
}

std::size_t ServiceWorkers::busy()
{
    std::lock_guard lock(mutex_);
    return busy_;
}

void ServiceWorkers::work()
{
    while (true) {
        std::unique_lock lock(mutex_);
        ++idle_;
        queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        // Empty only when stopping, since the wait needs a job or the stop flag, so workers drain
        // the queue before they return.
        if (jobs_.empty())
            return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();
        job();
        lock.lock();
        --busy_;
    }
}

}
