/*
 * Tests that the shared notification center calls observers at once, in the order they were added,
 * and only for the name they chose. The fixture keeps two observer objects and a `heard` log, and
 * `listen` registers a handler that appends a label to that log. Each test then posts, removes
 * observers, or drops them, and compares the log or the received note with what should have been
 * delivered.
 */
#include "platform/foundation/NSNotificationCenter.h"

#include "tests/support/PlatformTest.h"

#include <vector>

namespace {

class NSNotificationCenterTest : public kovaline::PlatformTest {
protected:
    // Every test uses the process-wide center, so observers registered here are only told apart by
    // the `first` and `second` objects.
    std::shared_ptr<NSNotificationCenter> center = NSNotificationCenter::defaultCenter();
    std::shared_ptr<NSObject> first = std::make_shared<NSObject>();
    std::shared_ptr<NSObject> second = std::make_shared<NSObject>();
    // Labels in the order the handlers ran, so tests can check both who heard and in which order.
    std::vector<std::string> heard;

    void listen(const std::shared_ptr<NSObject>& observer, const std::string& label, const std::string& name)
    {
        // The label is captured by value because the handler outlives this call.
        center->addObserver(observer, name, [this, label](const NSNotification&) { heard.push_back(label); });
    }
};

TEST_F(NSNotificationCenterTest, DeliversAtOnceWithObjectAndUserInfo)
{
    std::shared_ptr<NSObject> sender = std::make_shared<NSObject>();
    std::optional<NSNotification> received;
    center->addObserver(first, "SwitchAccount", [&](const NSNotification& note) { received = note; });
    // A post under another name must not reach the `SwitchAccount` handler.
    center->postNotificationName("Other");
    EXPECT_FALSE(received);
    // The assertion follows the post directly, so delivery must happen inside
    // `postNotificationName` and not on a later loop turn.
    center->postNotificationName("SwitchAccount", sender, {{"phone", "13300000001"}});
    ASSERT_TRUE(received);
    EXPECT_EQ(received->object(), sender);
    EXPECT_EQ(received->userInfo()["phone"], "13300000001");
}

TEST_F(NSNotificationCenterTest, RemovedOrVanishedObserversHearNothing)
{
    listen(first, "first", "SwitchAccount");
    listen(first, "first other", "Other");
    listen(second, "second", "SwitchAccount");
    // Removal by name only: `first` keeps its `Other` registration, which is why `first other` is
    // still heard below.
    center->removeObserver(first.get(), "SwitchAccount");
    center->postNotificationName("SwitchAccount");
    center->postNotificationName("Other");
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "first other"}));

    heard.clear();
    // `second` now has no owner left, so the center must skip it even though it was never removed.
    second.reset();
    // Removal without a name drops every registration `first` holds.
    center->removeObserver(first.get());
    center->postNotificationName("SwitchAccount");
    center->postNotificationName("Other");
    EXPECT_TRUE(heard.empty());
}

TEST_F(NSNotificationCenterTest, ObserverRemovedDuringAPostIsNotCalled)
{
    center->addObserver(first, "SwitchAccount", [&](const NSNotification&) {
        heard.push_back("first");
        // The center must check registrations as it delivers: `second` was registered when the
        // post began but is removed before its turn, so only `first` is logged.
        center->removeObserver(second.get());
    });
    listen(second, "second", "SwitchAccount");
    center->postNotificationName("SwitchAccount");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

}
