/*
 * Tests the grab popup as the received list shows one packet: built from the storyboard, given a
 * packet and presented over the window's root controller. The Owner delegate records each callback
 * in order, so a test can check what the popup reported. The open button shows while shares
 * remain, and a cover shows when every share is taken. The close button dismisses the popup and
 * reports "finished" through the completion given when it was presented.
 */
#include "redpacket/GetRedPaperViewController.h"

#include "platform/uikit/UIStoryboard.h"
#include "resources/CompositionRoot.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kovaline {
namespace {

// What the popup reported to its owner, in order.
struct Owner : GetRedPaperViewControllerDelegate {
    void didClickedGetRedPapers() override { calls.push_back("packets"); }
    void didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& redPaper) override
    {
        // Uses the packet's lid, or "" when it has none, so each open call carries the packet it
        // came from.
        calls.push_back("open " + redPaper->lid().value_or(""));
    }
    void didFinishedGetRedPaper() override { calls.push_back("finished"); }
    void didClickedGetFlow(const ZAVGetRedPaper::BalanceList&) override { calls.push_back("flow"); }
    std::vector<std::string> calls;
};

// The popup as the received list shows one of its packets: made from its scene, given the
// packet and presented with a fade over the window's root controller.
class GetRedPaperViewControllerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // An empty list from install is what the test takes as a composition root with no
        // problems.
        ASSERT_EQ(CompositionRoot::install(), std::vector<std::string> {});
    }

    std::shared_ptr<GetRedPaperViewController> showPacket(int32_t shares, int32_t taken)
    {
        auto packet = std::make_shared<ZAVRedPaper>();
        packet->setLid("300001");
        packet->setName("小林");
        packet->setTotalNum(shares);
        // With taken equal to shares, every share is gone.
        packet->setReceiveNum(taken);
        auto popup = std::dynamic_pointer_cast<GetRedPaperViewController>(
            UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("GetRedPaperViewController"));
        popup->setRedPaper(packet);
        popup->setDelegate(owner_);
        auto root = window->rootViewController();
        SUPopupViewController::presentPopupViewController(root, popup, SUPopupViewController::AnimationType::Fade,
            [owner = owner_] { owner->didFinishedGetRedPaper(); });
        runFor(1);
        return popup;
    }

    bool isVisible(const std::string& identifier) const
    {
        auto view = screen.find(identifier);
        // Found and visible on screen: a view that is hidden or off screen counts as not visible.
        return view && view->isVisibleOnScreen();
    }

    std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
};

TEST_F(GetRedPaperViewControllerTest, APacketOfTheListShowsItsOpenButtonOrTheCoverWhenEveryShareIsTaken)
{
    struct Case {
        const char* name;
        int32_t taken;
        bool open;
    } cases[] = {
        { "shares left", 1, true },
        { "every share taken", 2, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls are cleared so each case reads only its own callbacks.
        owner_->calls.clear();
        auto popup = showPacket(2, c.taken);
        EXPECT_TRUE(isVisible("viewRPDetail"));
        EXPECT_FALSE(isVisible("viewRP"));
        EXPECT_FALSE(isVisible("viewFlow"));
        EXPECT_EQ(screen.find<UILabel>("lblName")->text(), "来自小林的红包");
        EXPECT_EQ(isVisible("btnOpen"), c.open);
        EXPECT_EQ(isVisible("viewOver"), !c.open);
        if (c.open) {
            ASSERT_TRUE(screen.tap("btnOpen"));
            // Opening only reports the packet's lid to the owner. The popup stays until the owner
            // acts.
            EXPECT_EQ(owner_->calls, (std::vector<std::string> { "open 300001" })) << "the popup stays; its owner decides";
        }

        ASSERT_TRUE(screen.tap("btnClose"));
        runFor(1);
        // After close, the detail group is gone and the last call recorded is "finished".
        EXPECT_FALSE(screen.find("viewRPDetail"));
        EXPECT_EQ(owner_->calls.back(), "finished");
    }
}

}
}
