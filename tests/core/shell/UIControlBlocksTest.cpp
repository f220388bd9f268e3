/*
 * Tests the block-based control actions: blocks added to a control run for their events in order
 * and stop once removed. To support blocks, a control is switched to a derived runtime class
 * shared by its class. It is switched back once its last block is removed. Each add returns an
 * action object whose selector and events describe the registration. The fixture puts buttons in a
 * window so screen taps go through real touch events.
 */
#include "core/shell/NSObject+Blocks_Private.h"
#include "core/shell/UIControl+Blocks.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITouch.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

class UIControlBlocksTest : public WindowTest {
protected:
    // The identifier is both the title and the accessibility identifier, so screen.tap can find
    // the button by it.
    std::shared_ptr<UIButton> showButton(const std::string& identifier, CGFloat y)
    {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(20, y, 280, 44));
        button->setTitle(identifier, UIControlStateNormal);
        button->setAccessibilityIdentifier(identifier);
        show(button);
        return button;
    }

    std::vector<std::string> heard;
};

TEST_F(UIControlBlocksTest, BlocksRunOnTheirEventsUntilRemoved)
{
    auto button = showButton("btnGive", 100);
    auto first = Blocks::addActionForControlEvents(*button, UIControlEventTouchUpInside, [&](UIControl&, const UIEvent*) { heard.push_back("first"); });
    // This block is registered for touch down as well as touch-up-inside, so one tap runs it
    // twice.
    auto second = Blocks::addActionForControlEvents(*button, UIControlEventTouchDown | UIControlEventTouchUpInside,
        [&](UIControl& sender, const UIEvent*) { heard.push_back("second " + sender.accessibilityIdentifier()); });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each registration gets its own generated selector with this prefix and this suffix, so two
    // blocks on one control never clash.
    EXPECT_NE(first->selector(), second->selector());
    EXPECT_TRUE(first->selector().starts_with("UIControlBlocks_action_"));
    EXPECT_TRUE(first->selector().ends_with(":forEvent:"));
    EXPECT_EQ(first->controlEvents(), UIControlEventTouchUpInside);

    ASSERT_TRUE(screen.tap("btnGive"));
    // A tap sends touch down first, which runs only the second block. Touch-up-inside then runs
    // both in the order they were added.
    EXPECT_EQ(heard, (std::vector<std::string> { "second btnGive", "first", "second btnGive" }));

    heard.clear();
    Blocks::removeAction(*button, first);
    // Removing one of two blocks leaves the derived class in place.
    EXPECT_EQ(Blocks::runtimeClassName(*button), "UIButton_UIControlBlocks") << "one block is left";
    ASSERT_TRUE(screen.tap("btnGive"));
    EXPECT_EQ(heard, (std::vector<std::string> { "second btnGive", "second btnGive" }));

    heard.clear();
    Blocks::removeAction(*button, second);
    // Removing the last block restores the original runtime class and drops block support.
    EXPECT_EQ(Blocks::runtimeClassName(*button), "UIButton");
    EXPECT_FALSE(Blocks_Private::Blocks_supportsBlocks(*button));
    ASSERT_TRUE(screen.tap("btnGive"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(UIControlBlocksTest, ControlsOfOneClassShareTheDerivedClassAndKeepTheirOwnName)
{
    auto give = showButton("btnGive", 100);
    auto draw = showButton("btnDraw", 200);
    EXPECT_FALSE(Blocks_Private::Blocks_supportsBlocks(*give));
    Blocks::addActionForControlEvents(*give, UIControlEventTouchUpInside, [&](UIControl&, const UIEvent*) { heard.push_back("give"); });
    Blocks::addActionForControlEvents(*draw, UIControlEventTouchUpInside, [&](UIControl&, const UIEvent*) { heard.push_back("draw"); });
    for (const auto& button : { give, draw }) {
        EXPECT_EQ(Blocks::runtimeClassName(*button), "UIButton_UIControlBlocks");
        EXPECT_TRUE(Blocks_Private::Blocks_supportsBlocks(*button));
        // The runtime class changes, but the reported class name stays the original.
        EXPECT_EQ(button->className(), "UIButton");
    }
    ASSERT_TRUE(screen.tap("btnDraw"));
    ASSERT_TRUE(screen.tap("btnGive"));
    EXPECT_EQ(heard, (std::vector<std::string> { "draw", "give" }));
    // Preparing buttons does not prepare unrelated objects such as the window.
    EXPECT_FALSE(Blocks_Private::Blocks_supportsBlocks(*window)) << "other objects are not prepared";
}

TEST_F(UIControlBlocksTest, RemovingAllStopsEveryBlock)
{
    auto button = showButton("btnGive", 100);
    for (int i = 0; i < 3; ++i)
        Blocks::addActionForControlEvents(*button, UIControlEventTouchUpInside, [&](UIControl&, const UIEvent*) { heard.push_back("tap"); });
    // Three identical blocks are kept as three entries; adding them again does not merge them.
    EXPECT_EQ(Blocks::actionsArray(*button).size(), 3u);
    Blocks::removeAllActions(*button);
    EXPECT_TRUE(Blocks::actionsArray(*button).empty());
    screen.tap("btnGive");
    EXPECT_TRUE(heard.empty());
}

TEST_F(UIControlBlocksTest, BlocksReceiveTheEventOfTheTouch)
{
    auto button = showButton("btnGive", 100);
    std::vector<std::optional<CGPoint>> touchedAt;
    Blocks::addActionForControlEvents(*button, UIControlEventTouchDown | UIControlEventTouchUpInside,
        [&](UIControl& sender, const UIEvent* event) {
            if (!event || event->allTouches().size() != 1) {
                touchedAt.push_back(std::nullopt);
                return;
            }
            touchedAt.push_back(event->allTouches().front()->locationInView(&sender));
        });
    // The point (30, 12) is in button coordinates. Both the down and up events should report it.
    ASSERT_TRUE(screen.tap("btnGive", CGPointMake(30, 12)));
    // Sending an action in code passes no event, so the block records nullopt for this third call.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_EQ(touchedAt.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(touchedAt[i]);
        EXPECT_EQ(touchedAt[i]->x, 30);
        EXPECT_EQ(touchedAt[i]->y, 12);
    }
    EXPECT_EQ(touchedAt[2], std::nullopt) << "an action sent in code has no event";
}

TEST_F(UIControlBlocksTest, AControlThatGoesAwayTakesItsBlocksWithIt)
{
    auto captured = std::make_shared<int>(0);
    {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        // The block owns its captured pointer, so the count is 2 while the button lives.
        Blocks::addActionForControlEvents(*button, UIControlEventTouchUpInside, [captured](UIControl&, const UIEvent*) { ++*captured; });
        EXPECT_EQ(captured.use_count(), 2);
    }
    // Back to 1 shows the blocks were freed with the button.
    EXPECT_EQ(captured.use_count(), 1);
}

}
}
