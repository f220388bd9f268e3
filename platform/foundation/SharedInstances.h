#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace kovaline {

// Registry of the process's single shared instances, so that each test can start with fresh
// ones (`resetAll`). Shared instances are made through `sharedInstance<T>()`.
class SharedInstances {
public:
    static void registerReset(std::function<void()> reset);
    static void resetAll();
};

// The single instance of T, created on first use under a once-only guard.
template <class T>
std::shared_ptr<T> sharedInstance()
{
    static std::mutex mutex;
    static std::shared_ptr<T> instance;
    static bool registered = false;
    std::lock_guard lock(mutex);
    if (!registered) {
        registered = true;
        SharedInstances::registerReset([] {
            std::shared_ptr<T> dropped;
            std::lock_guard lock(mutex);
            dropped.swap(instance);
        });
    }
    if (!instance)
        instance = std::make_shared<T>();
    return instance;
}

}
