#pragma once

namespace kovaline {

// Everything the application finds among its resources at start: the storyboards' scenes, the
// named images, and the hooks through which the core reaches the higher screens.
//
//     ApplicationResources::registerAll();
//     UIApplication::sharedApplication()->launch(std::make_shared<AppDelegate>(), "Main");
class ApplicationResources {
public:
    // Scenes and images are registered once per process; the hooks again at every call, since
    // they live with the shared instances.
    static void registerAll();
};

}
