#pragma once

#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIViewController.h"

#include <memory>

namespace kovaline {

// The scenes of the storyboard "Main" behind the settings tab: the settings table
// "UserSettingViewController" with its segues, and the nickname screen "ChangeNickNameViewController".
class SettingsScenes {
public:
    static constexpr const char* kSettingsScene = "UserSettingViewController";
    static constexpr const char* kTitle = "设置";

    static void registerScenes();
    // The settings screen as the root of the settings tab.
    static std::shared_ptr<UIViewController> settingsTabRoot(UIStoryboard& storyboard);
};

}
