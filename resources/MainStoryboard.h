#pragma once

namespace kovaline {

// The scenes of the storyboard "Main": the main tab controller (its initial scene), the login
// and registration stacks and the gesture-lock screen.
class MainStoryboard {
public:
    static constexpr const char* kName = "Main";

    static void registerScenes();
};

}
