/*
 * Checks the target-and-selector wrapper: equality by target and selector name, sending only to a
 * live target whose type answers, and the main-thread and background forms. Each object is made
 * with instanceWithTarget from a target and a named member pointer; execute calls with no
 * argument, executeWithObject passes one, and the other forms choose the thread.
 */
#include "shared_utils/foundation/SUTargetObject.h"

#include "platform/foundation/DispatchQueue.h"
#include "tests/support/PlatformTest.h"

#include <thread>

namespace {

class Controller : public NSObject {
public:
    std::vector<std::string> calls;
    bool ranInBackground = false;

    void onTap() { calls.push_back("tap"); }
    void onTapWith(std::shared_ptr<Controller> sender) { calls.push_back(sender ? "tap by controller" : "tap by other"); }
    // Reports back on the main queue, as background work does.
    void onBackground()
    {
        const bool inBackground = !kovaline::isMainThread();
        // The flag is set from the main queue, so runUntil sees it only after the main loop runs
        // that block.
        DispatchQueue::main().async([this, inBackground] { ranInBackground = inBackground; });
    }
};

class SUTargetObjectTest : public kovaline::PlatformTest {
protected:
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    // One selector is reused across tests; a selector made anew with the same name compares equal.
    SUTargetObject::Selector tap = SUTargetObject::selector("onTap", &Controller::onTap);
};

TEST_F(SUTargetObjectTest, EqualityFollowsTargetAndSelectorName)
{
    const auto one = SUTargetObject::instanceWithTarget(controller, tap);
    const auto same = SUTargetObject::instanceWithTarget(controller, SUTargetObject::selector("onTap", &Controller::onTap));
    const auto otherName = SUTargetObject::instanceWithTarget(controller, SUTargetObject::selector("onTapWith:", &Controller::onTapWith));
    const auto otherTarget = SUTargetObject::instanceWithTarget(std::make_shared<Controller>(), tap);
    EXPECT_TRUE(one->isEqual(one));
    EXPECT_TRUE(one->isEqual(same));
    // Equal objects give equal hashes, as hash-based containers need.
    EXPECT_EQ(one->hash(), same->hash());
    EXPECT_FALSE(one->isEqual(otherName));
    EXPECT_FALSE(one->isEqual(otherTarget));
    EXPECT_FALSE(one->isEqual(nullptr));
    // The bare target, rather than another wrapper, does not compare equal.
    EXPECT_FALSE(one->isEqual(controller));
}

TEST_F(SUTargetObjectTest, SendsNowOnlyToALiveTargetThatAnswers)
{
    const auto action = SUTargetObject::instanceWithTarget(controller, SUTargetObject::selector("onTapWith:", &Controller::onTapWith));
    // The argument is passed through; an object that is not a Controller arrives as an empty
    // sender, giving the "other" text.
    action->executeWithObject(controller);
    action->executeWithObject(std::make_shared<NSObject>());
    action->execute(); // wrong number of arguments: not answered
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"tap by controller", "tap by other"}));

    const auto notAnswered = SUTargetObject::instanceWithTarget(std::make_shared<NSObject>(), tap);
    // The NSObject target has no onTap, so nothing is called and nothing fails.
    notAnswered->execute();

    // The new controller is owned only by the temporary, so it dies at once and the wrapper's
    // target reads as empty.
    const auto gone = SUTargetObject::instanceWithTarget(std::make_shared<Controller>(), tap);
    EXPECT_FALSE(gone->target());
    gone->execute();
    gone->executeOnMainThread();
    runUntilIdle();
    // Neither the empty wrapper's direct call nor its queued call reaches anything.
    EXPECT_EQ(controller->calls.size(), 2u);
}

TEST_F(SUTargetObjectTest, MainThreadFormsQueueOrRunAtOnceWhenWaitingOnTheMainThread)
{
    const auto action = SUTargetObject::instanceWithTarget(controller, tap);
    action->executeOnMainThread();
    // The plain main-thread form only queues, even when called on the main thread.
    EXPECT_TRUE(controller->calls.empty());
    // Waiting on the main thread for the main loop would block forever, so the call runs at once.
    action->executeOnMainThreadWaitUntilDone(true);
    EXPECT_EQ(controller->calls.size(), 1u);
    runUntilIdle();
    // The loop then runs the call queued earlier.
    EXPECT_EQ(controller->calls.size(), 2u);

    std::thread caller([&] { action->executeOnMainThreadWaitUntilDone(true); });
    // The other thread blocks until the main loop runs its call, so runUntil must pump the loop
    // before the join below can return.
    EXPECT_TRUE(runUntil([&] { return controller->calls.size() == 3; }, "the three calls"));
    caller.join();
}

TEST_F(SUTargetObjectTest, BackgroundFormRunsOffTheMainThread)
{
    SUTargetObject::instanceWithTarget(controller, SUTargetObject::selector("onBackground", &Controller::onBackground))
        ->executeInBackgroundThread();
    EXPECT_TRUE(runUntil([&] { return controller->ranInBackground; }, "the call in the background"));
}

}
