#pragma once

class UIViewController;

namespace kovaline {

// The scene builders of the storyboard "Main" for making and giving red packets: the red-packet
// screen "DataGiftViewController" with its make form and its list table, and the made-packet
// screen "MadeRedPaperViewController", the packet-sent screen "SendRedPaperResultViewController" and
// the chosen-recipients popup "SelectedUserViewController".
class RedPacketScenes {
public:
    static constexpr const char* kGiftScene = "DataGiftViewController";
    static constexpr const char* kMadeScene = "MadeRedPaperViewController";

    static void buildGiftView(UIViewController& owner);
    static void buildMadeView(UIViewController& owner);
    static void buildSentView(UIViewController& owner);
    static void buildSelectedUsersView(UIViewController& owner);
};

}
