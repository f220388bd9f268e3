#pragma once

namespace kovaline {

// The scenes of the account screens in the storyboard "Main": the login screen (root of the
// login stack) and the forgotten-password screen with the segues between them, and the
// registration screen's place, which the registration screens take over.
class AccountScenes {
public:
    static void registerScenes();
    // The images the scenes show.
    static void registerImages();
};

}
