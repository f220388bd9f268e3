#pragma once

#include <string>
#include <vector>

namespace kovaline {

// The one place that installs the application: every storyboard scene, nib and named image, and
// the hooks through which the core reaches what sits above it (the requests read the session
// store, the forced log-out runs the page flow's log-out, the red-packet check asks the
// red-packet service). `main` and the test harness both
// call it; nothing installs itself as a side effect of a constructor.
//
//     if (auto refused = CompositionRoot::install(); !refused.empty())
//         ... stop: each entry names an identifier registered twice ("scene LoginViewController")
//     UIApplication::sharedApplication()->launch(std::make_shared<AppDelegate>(), "Main");
//     ...
//     CompositionRoot::reset();
//
// Adding a screen is one line in CompositionRoot.cpp: its scene in `applicationScenes()`, made
// from the controller class and the view builder written beside its storyboard's others:
//
//     scene<LoginViewController>(MainStoryboard::kName, MainStoryboard::buildLoginView),
//
// (`containerScene` for a controller that makes its own children, `initial(...)` for the
// storyboard's first scene). Segues, nibs and named images have their tables beside it.
class CompositionRoot {
public:
    // Registers everything and fills the hooks; the entries that a registry refused because their
    // identifier was registered already ("scene LoginViewController", "nib ZAVBankView",
    // "image icon_back"), empty when everything was installed. An application with a refused
    // entry must not start: it would run with the wrong scene.
    [[nodiscard]] static std::vector<std::string> install();
    // Forgets everything `install` registered and every shared instance: the state of a process
    // that has installed nothing yet.
    static void reset();
};

}
