#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace kovaline {

// A loopback server on an ephemeral port whose handlers the test sets.
class LoopbackServer {
public:
    LoopbackServer()
    {
        // One request per connection, so that stopping never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            listenReturned_ = true;
        });
    }
    ~LoopbackServer()
    {
        release();
        // The server ignores a stop that comes before its loop runs.
        while (!server_.is_running() && !listenReturned_)
            std::this_thread::yield();
        server_.stop();
        thread_.join();
    }

    httplib::Server& server() { return server_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Holds a handler until the test ends, to outlast a client time-out.
    void hold()
    {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return isReleased_; });
    }
    void release()
    {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
        released_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> listenReturned_ = false;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};

}
