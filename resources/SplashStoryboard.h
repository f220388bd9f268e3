#pragma once

namespace kovaline {

// The scenes of the storyboard "Splash": the first-run splash pages and the guide.
class SplashStoryboard {
public:
    static constexpr const char* kName = "Splash";

    static void registerScenes();
};

}
