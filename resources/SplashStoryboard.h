#pragma once

class UIViewController;

namespace kovaline {

// The scene builders of the storyboard "Splash": the first-run splash pages and the guide.
class SplashStoryboard {
public:
    static constexpr const char* kName = "Splash";

    static void buildSplashView(UIViewController& owner);
    static void buildGuideView(UIViewController& owner);
};

}
