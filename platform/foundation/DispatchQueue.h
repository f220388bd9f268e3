#pragma once

#include <functional>

// The platform's dispatch queues: the main queue (the main run loop) and the global
// background queue, served by worker threads started as its tasks need them.
class DispatchQueue {
public:
    using Task = std::function<void()>;

    static DispatchQueue& main();
    static DispatchQueue& global();

    void async(Task task);
    // Runs the task after the delay, measured on the main run loop.
    void asyncAfter(double delaySeconds, Task task);
    // Waits, up to the real seconds, until the background queue has run every task given it,
    // those given meanwhile included; true when it has. The end of a test waits so, since the
    // tasks may still write to the test's folders.
    static bool waitForBackgroundTasks(double realBoundSeconds);

private:
    explicit DispatchQueue(bool isMain);
    bool isMain_;
};

namespace kovaline {

bool isMainThread();

}
