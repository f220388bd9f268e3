/*
 * Checks the helpers that call a member function or callable on an object, either at once or on a
 * later turn of the main loop. Queued calls run in the order queued and hold the object until they
 * run; a null object, member pointer or function is ignored.
 */
#include "shared_utils/foundation/SUObjectUtils.h"

#include "platform/foundation/NSObject.h"

#include "tests/support/PlatformTest.h"

#include <vector>

namespace {

class Receiver : public NSObject {
public:
    std::vector<std::string> calls;

    void reload() { calls.push_back("reload"); }
    // Records the int argument and whether an object was passed, so the test can see both
    // arguments arrive.
    void show(const std::shared_ptr<NSObject>& first, int second) { calls.push_back("show " + std::to_string(second) + (first ? " with object" : "")); }
    std::shared_ptr<NSObject> copy() { return std::make_shared<NSObject>(); }
};

class SUObjectUtilsTest : public kovaline::PlatformTest {
protected:
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

TEST_F(SUObjectUtilsTest, QueuedCallsRunOnALaterTurnOfTheMainLoop)
{
    SUObjectUtils::objOnMainThread(receiver, &Receiver::reload);
    SUObjectUtils::objOnMainThread(receiver, &Receiver::show, std::make_shared<NSObject>(), 2);
    // Nothing runs inside objOnMainThread itself.
    EXPECT_TRUE(receiver->calls.empty());
    runUntilIdle();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"reload", "show 2 with object"}));
}

TEST_F(SUObjectUtilsTest, QueuedCallKeepsTheObjectAlive)
{
    std::weak_ptr<Receiver> watched = receiver;
    bool ran = false;
    SUObjectUtils::objOnMainThread(receiver, [&](Receiver& object) { ran = object.calls.empty(); });
    // Dropping the test's reference leaves the queued call as the only owner.
    receiver.reset();
    EXPECT_FALSE(watched.expired());
    runUntilIdle();
    EXPECT_TRUE(ran);
    // Once the call has run, its hold is released and the object dies.
    EXPECT_TRUE(watched.expired());
}

TEST_F(SUObjectUtilsTest, NoObjectOrNoSelectorDoesNothing)
{
    void (Receiver::*none)() = nullptr;
    SUObjectUtils::objOnMainThread(std::shared_ptr<Receiver>(), &Receiver::reload);
    SUObjectUtils::objOnMainThread(receiver, none);
    SUObjectUtils::objOnMainThread(receiver, std::function<void(Receiver&)>());
    // objMsg with a null member pointer is also ignored rather than called.
    SUObjectUtils::objMsg(receiver, none);
    runUntilIdle();
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(SUObjectUtilsTest, SynchronousCallsRunAtOnceAndReturnObjects)
{
    SUObjectUtils::objMsg(receiver, &Receiver::reload);
    SUObjectUtils::obj(receiver, &Receiver::show, nullptr, 1);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"reload", "show 1"}));
    // objMsg hands back the member's return value, and a null object yields an empty one.
    EXPECT_TRUE(SUObjectUtils::objMsg(receiver, &Receiver::copy));
    EXPECT_FALSE(SUObjectUtils::objMsg(std::shared_ptr<Receiver>(), &Receiver::copy));
}

}
