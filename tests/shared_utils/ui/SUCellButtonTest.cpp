/*
 * Tests a cell-shaped button that keeps target and selector pairs and calls them, in the order
 * they were added, when a press on it is lifted. The fixture shows the cell in a window. press()
 * puts a finger on it, checks that the cell is highlighted and that nothing has been called while
 * the finger is down, then lifts the finger and returns what the listeners logged. Registration
 * rules are checked: duplicates, a missing target, removal by selector name or as a whole, and a
 * target whose owner has let it go.
 */
#include "shared_utils/ui/SUCellButton.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

// Writes down the operations it receives.
class TapListener : public NSObject {
public:
    void onRecord() { heard->push_back("record"); }
    void onPlay() { heard->push_back("play"); }

    // Held by pointer so that a second listener can share one log, letting the order across
    // listeners be checked.
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
};

// Each selector pairs a name with a member function; the name is what actions() reports and what
// removal matches.
const auto kRecord = SUTargetObject::selector("onRecord", &TapListener::onRecord);
const auto kPlay = SUTargetObject::selector("onPlay", &TapListener::onPlay);

class SUCellButtonTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        cell->setAccessibilityIdentifier("cellRecord");
        show(cell);
    }

    // A finger put on the cell and lifted: what the targets heard.
    std::vector<std::string> press()
    {
        listener->heard->clear();
        // (60, 20) lies inside the 320 × 44 cell, measured in its own coordinates.
        auto finger = screen.press("cellRecord", CGPointMake(60, 20));
        EXPECT_TRUE(finger && finger->isDown());
        // Returns early when the press failed, so a missing finger is not dereferenced.
        if (!finger)
            return {};
        EXPECT_TRUE(cell->isHighlighted()) << "highlighted while the finger is on it";
        EXPECT_TRUE(listener->heard->empty()) << "nothing before the finger lifts";
        finger->lift();
        EXPECT_FALSE(cell->isHighlighted());
        return *listener->heard;
    }

    std::shared_ptr<SUCellButton> cell = UIView::create<SUCellButton>(CGRectMake(0, 100, 320, 44));
    std::shared_ptr<TapListener> listener = std::make_shared<TapListener>();
};

TEST_F(SUCellButtonTest, ALiftedPressCallsEachTargetOnceInTheOrderAdded)
{
    EXPECT_EQ(cell->reuseIdentifier(), "rerecord button");
    cell->addTargetForTap(listener, kPlay);
    cell->addTargetForTap(listener, kRecord);
    cell->addTargetForTap(listener, kPlay);
    cell->addTargetForTap(nullptr, kRecord);
    // The repeated listener and play pair and the pair with no target add nothing, leaving two
    // actions.
    EXPECT_EQ(cell->actions(), (std::vector<std::string> { "onPlay", "onRecord" })) << "a pair is registered once";
    EXPECT_EQ(press(), (std::vector<std::string> { "play", "record" }));
}

TEST_F(SUCellButtonTest, RemovedTargetsAndTargetsThatWentAwayHearNothing)
{
    auto other = std::make_shared<TapListener>();
    other->heard = listener->heard;
    cell->addTargetForTap(listener, kRecord);
    cell->addTargetForTap(listener, kPlay);
    cell->addTargetForTap(other, kRecord);

    // Removing by name takes away only that listener's record action; the other listener's record
    // action with the same selector still runs.
    cell->removeTargetForTap(listener, "onRecord");
    EXPECT_EQ(press(), (std::vector<std::string> { "play", "record" }));

    // No name removes every action of that listener.
    cell->removeTargetForTap(listener, std::nullopt);
    EXPECT_EQ(press(), std::vector<std::string> { "record" });

    // Once the other listener's last owner lets it go, the remaining registration calls nothing.
    other.reset();
    EXPECT_EQ(press(), std::vector<std::string> {});
}

}
}
