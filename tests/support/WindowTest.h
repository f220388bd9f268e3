#pragma once

#include "platform/automation/Screen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <memory>

namespace kovaline {

// A platform test with the application's key window on screen, showing a plain controller
// whose view hosts the views under test, and the automation driver to work them.
class WindowTest : public PlatformTest {
protected:
    void SetUp() override;
    // Clears every window's views, as the screen goes with the process.
    void TearDown() override;

    // The full-screen view of the window's root controller.
    std::shared_ptr<UIView> rootView() const;
    // Adds the view to the root view and runs the layout pass, as a screen would show it.
    void show(const std::shared_ptr<UIView>& view);
    // The frontmost visible view that reads out the text (a label, a button's title), in
    // any window.
    std::shared_ptr<UIView> findText(const std::string& text) const;
    // A tap where the text stands on the key window, as a person taps a title or a row.
    bool tapText(const std::string& text);

    Screen screen;
    std::shared_ptr<UIWindow> window;
};

}
