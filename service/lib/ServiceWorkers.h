#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kovaline {

// The service's workers, which serve connections whose requests have arrived: a thread is
// started only when a connection finds every started one busy, up to the most allowed, so that a
// service starts at once. Connections beyond the most wait in order.
class ServiceWorkers : public httplib::TaskQueue {
public:
    explicit ServiceWorkers(std::size_t most);
    ~ServiceWorkers() override;

    void enqueue(std::function<void()> job) override;
    // Lets the workers finish the connections already queued, then joins them.
    void shutdown() override;

    // How many workers are serving a connection now.
    std::size_t busy();

private:
    void work();

    const std::size_t most_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    std::size_t busy_ = 0;
    bool stopping_ = false;
};

}
