/*
 * Sends a made packet to a friend from the picker, then checks that the sending popup stays over
 * the new result screen through its animation. The test then checks that the popup is gone a few
 * seconds later and the continue button is left on screen.
 */
#include "redpacket/SendRedPaperResultViewController.h"

#include "tests/redpacket/PacketScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// Matched as a substring of the screen's describe() text, so the popup counts as showing for as
// long as that text lists it.
constexpr const char* kSendingPopup = "popup ZAVSendRedPaperViewController";

// The packet-sent screen, reached by sending a made packet to a friend from the picker.
class SendRedPaperResultViewControllerTest : public PacketScreenTest {
protected:
    bool showsSending() const { return screen_.describe().find(kSendingPopup) != std::string::npos; }
};

TEST_F(SendRedPaperResultViewControllerTest, TheSendingAnimationShowsOverTheNewScreenUntilItEnds)
{
    writeAddressBook();
    makePacketOnForm("3", "30");
    openPicker();
    ASSERT_TRUE(screen_.tap(kFriendRow));
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return visible<SendRedPaperResultViewController>() != nullptr; }));
    EXPECT_TRUE(showsSending()) << screen_.describe();
    // The popup is checked at about 0.3 s, 3.3 s and 6.3 s after the result screen appears:
    // present at the first two, gone by the third, so the animation ends between them.
    runFor(0.3);
    EXPECT_TRUE(showsSending()) << screen_.describe();
    runFor(3);
    EXPECT_TRUE(showsSending()) << "the closed packet is still leaving";
    runFor(3);
    EXPECT_FALSE(showsSending()) << screen_.describe();
    EXPECT_TRUE(shows("btnContinue"));
}

}
}
