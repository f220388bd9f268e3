#pragma once

namespace kovaline {

// The scene "PasswordViewController" of the storyboard "Main": the trade-password popup with its
// entry panel and its set panel.
class TradePasswordScene {
public:
    static void registerScene();
};

}
