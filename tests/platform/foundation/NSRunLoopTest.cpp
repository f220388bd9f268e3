#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/PlatformClock.h"
#include "tests/support/PlatformTest.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kovaline {
namespace {

class NSRunLoopTest : public PlatformTest {
protected:
    NSRunLoop& loop = NSRunLoop::mainRunLoop();
};

TEST_F(NSRunLoopTest, PostedWorkNeverRunsInline)
{
    std::vector<int> order;
    loop.post([&] {
        order.push_back(1);
        loop.post([&] { order.push_back(3); });
        order.push_back(2);
    });
    EXPECT_TRUE(order.empty());
    runUntilIdle();
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3 }));
}

TEST_F(NSRunLoopTest, TheTaskObserverHearsEveryTaskAndDelayedCallUntilReset)
{
    std::vector<double> heard;
    loop.setTaskObserver([&](double seconds) { heard.push_back(seconds); });
    loop.post([] { });
    loop.post([] { });
    loop.schedule(1, [] { });
    runFor(1);
    ASSERT_EQ(heard.size(), 3u);
    for (double seconds : heard)
        EXPECT_GE(seconds, 0);
    loop.reset();
    loop.post([] { });
    runUntilIdle();
    EXPECT_EQ(heard.size(), 3u) << "a reset removes the observer";
}

TEST_F(NSRunLoopTest, AResetLetsGoOfTheOutsideWorkBegunBeforeIt)
{
    NSRunLoop::OutsideWork inFlight("a reply of the test before");
    loop.reset();
    EXPECT_FALSE(loop.hasOutsideWork()) << "it would hold the virtual clock of what follows";
}

TEST_F(NSRunLoopTest, RepeatingTimerFiresOnVirtualTime)
{
    int fired = 0;
    double start = PlatformClock::now();
    auto timer = NSTimer::scheduledTimerWithTimeInterval(60, true, [&](NSTimer&) { ++fired; });
    runFor(59.9);
    EXPECT_EQ(fired, 0);
    runFor(0.1);
    EXPECT_EQ(fired, 1);
    runFor(120);
    EXPECT_EQ(fired, 3);
    EXPECT_DOUBLE_EQ(PlatformClock::now() - start, 180);
    timer->invalidate();
    runFor(600);
    EXPECT_EQ(fired, 3);
}

TEST_F(NSRunLoopTest, OneShotTimerInvalidatesItselfAndIsKeptAliveByTheLoop)
{
    int fired = 0;
    std::weak_ptr<NSTimer> weak = NSTimer::scheduledTimerWithTimeInterval(1, false, [&](NSTimer& timer) {
        ++fired;
        EXPECT_FALSE(timer.isValid());
    });
    EXPECT_FALSE(weak.expired());
    runFor(5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(NSRunLoopTest, DelayedCallsRunInDueOrderAndCanBeCancelled)
{
    std::vector<int> order;
    loop.schedule(2, [&] { order.push_back(2); });
    auto cancelled = loop.schedule(1.5, [&] { order.push_back(99); });
    loop.schedule(1, [&] { order.push_back(1); });
    EXPECT_TRUE(loop.cancel(cancelled));
    EXPECT_FALSE(loop.cancel(cancelled));
    runFor(1);
    EXPECT_EQ(order, (std::vector<int> { 1 }));
    runFor(1);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
}

TEST_F(NSRunLoopTest, TaskPostedFromAnotherThreadRunsOnTheMainLoop)
{
    std::atomic<bool> ranOnMain { false };
    bool done = false;
    std::thread other([&] {
        EXPECT_FALSE(isMainThread());
        DispatchQueue::main().async([&] {
            ranOnMain = isMainThread();
            done = true;
        });
    });
    other.join();
    EXPECT_TRUE(runUntil([&] { return done; }, "the task posted from the other thread"));
    EXPECT_TRUE(ranOnMain);
}

TEST_F(NSRunLoopTest, BackgroundQueueReportsBackOnTheMainQueue)
{
    const int kTasks = 50;
    int reported = 0;
    for (int i = 0; i < kTasks; ++i)
        DispatchQueue::global().async([&] { DispatchQueue::main().async([&] { ++reported; }); });
    EXPECT_TRUE(runUntil([&] { return reported == kTasks; }, "every background task's report"));
}

// On the real clock, a call added from another thread while the loop waits wakes it at the call's
// time, read on the loop's own clock: a loop that slept on through the new call would wait out
// its whole bound, the hang guard.
TEST_F(NSRunLoopTest, CallsAddedFromAnotherThreadWakeTheWaitingLoopOnTime)
{
    constexpr double kDelay = 0.1;
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> scheduleFromWorker;
    };
    const Case cases[] = {
        { "delayed call", [&](auto call) { loop.schedule(kDelay, call); } },
        { "timer", [](auto call) { NSTimer::scheduledTimerWithTimeInterval(kDelay, false, [call](NSTimer&) { call(); }); } },
    };
    PlatformClock::setReal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<double> ranAt;
        std::function<void()> call = [&] { ranAt = PlatformClock::monotonic(); };
        // The worker adds the call once the loop has run a task of its own and gone back to waiting.
        std::promise<void> loopTurned;
        loop.post([&] { loopTurned.set_value(); });
        std::atomic<double> addedAt = 0;
        std::thread worker([&] {
            loopTurned.get_future().wait();
            addedAt = PlatformClock::monotonic();
            c.scheduleFromWorker(call);
        });
        runUntil([&] { return ranAt.has_value(); }, kHangGuardSeconds);
        worker.join();
        ASSERT_TRUE(ranAt);
        EXPECT_GE(*ranAt - addedAt, kDelay);
        EXPECT_LT(*ranAt - addedAt, kHangGuardSeconds / 2) << "the loop slept through the added call";
    }
}

// A settled wait ends as soon as nothing is left that could make its condition hold, however slow
// the background work: it never depends on a real bound.
TEST_F(NSRunLoopTest, RunUntilSettledWaitsForOutsideWorkAndNoLonger)
{
    struct Case {
        const char* name;
        std::function<void(bool& done)> start;
        bool holds;
    };
    const Case cases[] = {
        { "background work that reports back", [](bool& done) { DispatchQueue::global().async([&done] {
             DispatchQueue::main().async([&done] { done = true; });
         }); },
            true },
        { "reply handed on to more background work", [](bool& done) { DispatchQueue::global().async([&done] {
             DispatchQueue::main().async([&done] {
                 DispatchQueue::global().async([&done] { DispatchQueue::main().async([&done] { done = true; }); });
             });
         }); },
            true },
        { "background work that reports nothing", [](bool&) { DispatchQueue::global().async([] {}); }, false },
        { "nothing in flight", [](bool&) {}, false },
        { "a delayed call, which waits for the clock", [this](bool& done) { loop.schedule(1, [&done] { done = true; }); },
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        c.start(done);
        EXPECT_EQ(loop.runUntilSettled([&] { return done; }), c.holds);
        loop.reset();
    }
}

// On the virtual clock run() moves time only once what is in flight has landed, and a task that
// waits for a settled loop runs after the time passed: the times at which replies land are fixed by
// the calls made, however fast the threads that answer them.
TEST_F(NSRunLoopTest, RunMovesTheVirtualClockOnlyOnceTheWorkInFlightHasLanded)
{
    const double start = PlatformClock::monotonic();
    std::vector<std::pair<std::string, double>> events;
    // The virtual seconds since the start, to the millisecond.
    auto note = [&](const std::string& what) { events.emplace_back(what, std::round((PlatformClock::monotonic() - start) * 1000) / 1000); };
    std::vector<std::thread> repliers;
    // A reply in flight, answered by a thread of its own whenever it gets to it.
    auto send = [&](const std::string& what) {
        auto work = std::make_shared<NSRunLoop::OutsideWork>(what);
        repliers.emplace_back([work, what, &note] { work->handOver([what, &note] { note(what); }); });
    };
    send("reply sent at once");
    loop.post([&] { send("reply sent by a posted task"); });
    loop.schedule(1, [&] {
        note("timer");
        send("reply sent by the timer");
    });
    loop.passTime(2);
    loop.whenSettled([&] {
        note("settled");
        loop.stop();
    });
    loop.run();
    for (auto& replier : repliers)
        replier.join();
    const std::vector<std::pair<std::string, double>> expected {
        { "reply sent at once", 0 },
        { "reply sent by a posted task", 0 },
        { "timer", 1 },
        { "reply sent by the timer", 1 },
        { "settled", 2 },
    };
    // The two replies sent at once land in either order.
    std::sort(events.begin(), events.begin() + std::min<std::ptrdiff_t>(2, std::ssize(events)));
    EXPECT_EQ(events, expected);
}

TEST_F(NSRunLoopTest, RunUntilGivesUpAtItsRealBound)
{
    EXPECT_FALSE(runUntil([] { return false; }, 0.05));
}

}
}
