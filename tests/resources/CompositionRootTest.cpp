/*
 * Checks CompositionRoot's install and reset against the registries and hooks the application
 * relies on: storyboards, named images, nibs, the red-packet check's service name and the forced
 * log-out. installed() probes each of these and gathers the results into one comparable Installed
 * value, so a whole state is compared in one assertion. install returns the identifiers it found
 * already taken, and the tests expect an empty list for a clean install.
 */
#include "resources/CompositionRoot.h"

#include "bank/ZAVTabController.h"
#include "core/api/ZAVForcedLogout.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/RedPacketCheck.h"
#include "core/session/ZAVContext.h"
#include "platform/automation/Screen.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINib.h"
#include "platform/uikit/UIStoryboard.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kovaline {
namespace {

// What an installed application offers through its registries and hooks.
struct Installed {
    bool mainStoryboard = false;
    bool splashStoryboard = false;
    bool namedImage = false;
    bool nib = false;
    // The name RedPacketCheck reports for its service; install sets it to ZAVRedService and reset
    // clears it.
    std::string redPacketService;
    // True when a forced log-out leaves the context with no user.
    bool forcedLogoutLogsOut = false;

    // The defaulted comparison compares every field, so a default-constructed Installed stands for
    // an application with nothing installed.
    bool operator==(const Installed&) const = default;
};

class CompositionRootTest : public PlatformTest {
protected:
    static Installed installed()
    {
        Installed found;
        found.mainStoryboard = UIStoryboard::storyboardWithName("Main") != nullptr;
        found.splashStoryboard = UIStoryboard::storyboardWithName("Splash") != nullptr;
        found.namedImage = UIImage::imageNamed("icon_back") != nullptr;
        found.nib = UINib::nibExists("ProbeView");
        found.redPacketService = RedPacketCheck::serviceName();
        // A user is set first so the forced log-out has someone to remove; only then does a null
        // user afterwards show that the hook ran.
        ZAVContext::sharedContext()->setUser(std::make_shared<ZAVLoginInfo>());
        ZAVForcedLogout::perform("您的账户已被迫下线，请重新登录");
        found.forcedLogoutLogsOut = ZAVContext::sharedContext()->user() == nullptr;
        // Closed as a user would, so that the next probe's forced log-out shows its own alert.
        Screen().tapAlertButton(0);
        return found;
    }
};

TEST_F(CompositionRootTest, EveryMainAndSplashSceneIsItsControllersClass)
{
    ASSERT_EQ(CompositionRoot::install(), std::vector<std::string> {});
    auto main = UIStoryboard::storyboardWithName("Main");
    ASSERT_TRUE(main);
    // The Main storyboard's initial controller must be the tab controller.
    EXPECT_TRUE(std::dynamic_pointer_cast<ZAVTabController>(main->instantiateInitialViewController()));
    const std::pair<const char*, const char*> scenes[] = {
        { "Main", "ZAVTabController" },
        { "Main", "HomeViewController" },
        { "Main", "LoginViewController" },
        { "Main", "ForgetPasswordViewController" },
        { "Main", "RegisterViewController" },
        { "Main", "PopRegisterViewController" },
        { "Main", "ChangePwdViewController" },
        { "Main", "LoginNavigationController" },
        { "Main", "RegisterNavigationController" },
        { "Main", "ZAVGestureLockViewController" },
        { "Main", "TipsViewController" },
        { "Main", "WebviewViewController" },
        { "Main", "TermsWebViewController" },
        { "Main", "PasswordViewController" },
        { "Main", "UserSettingViewController" },
        { "Main", "ChangeNickNameViewController" },
        { "Splash", "ZAVSplashViewController" },
        { "Splash", "ZAVGuideViewController" },
    };
    // Each listed scene must build a controller whose class name and scene identifier both equal
    // the identifier it was asked for.
    for (const auto& [storyboard, identifier] : scenes) {
        SCOPED_TRACE(identifier);
        auto controller = UIStoryboard::storyboardWithName(storyboard)->instantiateViewControllerWithIdentifier(identifier);
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->className(), identifier);
        EXPECT_EQ(controller->sceneIdentifier(), identifier);
    }
}

TEST_F(CompositionRootTest, ResetLeavesNoRegistryOrHookBehind)
{
    const Installed nothing;
    EXPECT_EQ(installed(), nothing);

    ASSERT_EQ(CompositionRoot::install(), std::vector<std::string> {});
    // ProbeView is registered by the test, not by install, so it shows as present here but not
    // after the reset and reinstall that follow.
    UINib::registerNib("ProbeView", [](const std::shared_ptr<NSObject>&) { return UINib::Objects {}; });
    EXPECT_EQ(installed(), (Installed { true, true, true, true, "ZAVRedService", true }));

    CompositionRoot::reset();
    EXPECT_EQ(installed(), nothing);

    ASSERT_EQ(CompositionRoot::install(), std::vector<std::string> {});
    EXPECT_EQ(installed(), (Installed { true, true, true, false, "ZAVRedService", true }));
}

// An identifier the application registers, taken already when it installs: the installation names
// it, so that the application stops at start instead of running with the wrong entry.
TEST_F(CompositionRootTest, AnIdentifierRegisteredTwiceIsNamed)
{
    // takeFirst registers one identifier that install also registers; refused is the text install
    // must return for it.
    struct Case {
        const char* refused;
        std::function<void()> takeFirst;
    } cases[] = {
        { "scene LoginViewController",
            [] { UIStoryboard::registerScene("Main", "LoginViewController", { [](UIStoryboard&) { return UIViewController::create(); }, nullptr }); } },
        { "nib ZAVBankView", [] { UINib::registerNib("ZAVBankView", [](const std::shared_ptr<NSObject>&) { return UINib::Objects {}; }); } },
        { "image icon_back", [] { UIImage::registerImageNamed("icon_back", CGSizeMake(1, 1)); } },
        { "segue LoginViewController segue_register",
            [] { UIStoryboard::registerSegue("Main", "LoginViewController", "segue_register", "WebviewViewController", UIStoryboardSegue::Kind::Push); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        // Reset before each case so that only this case's identifier is already taken when install
        // runs.
        CompositionRoot::reset();
        c.takeFirst();
        // Whatever the refused install writes to standard error is captured and dropped.
        testing::internal::CaptureStderr();
        EXPECT_EQ(CompositionRoot::install(), std::vector<std::string> { c.refused });
        testing::internal::GetCapturedStderr();
    }
}

}
}
