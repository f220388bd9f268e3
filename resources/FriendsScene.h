#pragma once

class UIViewController;

namespace kovaline {

// The scene builder of the friends screen "FriendsViewController" of the storyboard "Main": the
// search bar, the two-section table with its cell prototype, and the loading view over them.
class FriendsScene {
public:
    static constexpr const char* kName = "FriendsViewController";

    static void buildFriendsView(UIViewController& owner);
};

}
