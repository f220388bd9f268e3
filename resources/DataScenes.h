#pragma once

class UIViewController;

namespace kovaline {

// The scene builders of the storyboard "Main" that move data out of the bank: drawing data into
// the usable data "DrawDataViewController", the give-data form "SendToViewController" and its
// result "SendResultViewController".
class DataScenes {
public:
    static constexpr const char* kDrawScene = "DrawDataViewController";
    static constexpr const char* kSendToScene = "SendToViewController";
    static constexpr const char* kSendResultScene = "SendResultViewController";

    static void buildDrawView(UIViewController& owner);
    static void buildSendToView(UIViewController& owner);
    static void buildSendResultView(UIViewController& owner);
};

}
