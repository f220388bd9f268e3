#pragma once

#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIViewController.h"

#include <memory>

namespace kovaline {

// The scene builders of the storyboard "Main" behind the settings tab: the settings table
// "UserSettingViewController", the nickname screen "ChangeNickNameViewController" and the list of
// verification kinds "VerifyPwdViewController". The
// composition root registers them with the settings table's segues.
class SettingsScenes {
public:
    static constexpr const char* kSettingsScene = "UserSettingViewController";
    static constexpr const char* kNickNameScene = "ChangeNickNameViewController";
    static constexpr const char* kChangePasswordScene = "ChangePwdViewController";
    static constexpr const char* kVerityTypeScene = "VerifyPwdViewController";
    static constexpr const char* kVerityPhoneScene = "VerityPhonePwdViewController";
    static constexpr const char* kTitle = "设置";

    static void buildSettingsView(UIViewController& owner);
    static void buildNickNameView(UIViewController& owner);
    // The list of ways to prove one's identity before a gesture change.
    static void buildVerifyTypeView(UIViewController& owner);
    // The settings screen as the root of the settings tab.
    static std::shared_ptr<UIViewController> settingsTabRoot(UIStoryboard& storyboard);
};

}
