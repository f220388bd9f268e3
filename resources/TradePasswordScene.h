#pragma once

class UIViewController;

namespace kovaline {

// The scene builder of "PasswordViewController" in the storyboard "Main": the trade-password
// popup with its entry panel and its set panel.
class TradePasswordScene {
public:
    static void buildPasswordView(UIViewController& owner);
};

}
