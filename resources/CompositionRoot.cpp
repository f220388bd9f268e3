#include "resources/CompositionRoot.h"

#include "account/LoginNavigationController.h"
#include "account/PasswordViewController.h"
#include "account/RegisterNavigationController.h"
#include "account/ZAVGestureLockViewController.h"
#include "bank/ZAVTabController.h"
#include "core/api/ZAVForcedLogout.h"
#include "core/session/RedPacketCheck.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/TermsWebViewController.h"
#include "core/shell/TipsViewController.h"
#include "core/shell/WebviewViewController.h"
#include "core/shell/ZAVGuideViewController.h"
#include "core/shell/ZAVSplashViewController.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINib.h"
#include "redpacket/ZAVRedService.h"
#include "resources/ControllerScene.h"
#include "resources/MainStoryboard.h"
#include "resources/SplashStoryboard.h"
#include "resources/TradePasswordScene.h"

#include <vector>

namespace kovaline {
namespace {

constexpr CGSize kFullScreenImageSize { 320, 480 };
constexpr CGSize kIconSize { 22, 22 };

std::vector<StoryboardScene> applicationScenes()
{
    using Main = MainStoryboard;
    using Splash = SplashStoryboard;
    return {
        initial(containerScene<ZAVTabController>(Main::kName, Main::makeTabs)),
        containerScene<LoginNavigationController>(Main::kName, Main::makeLoginStack),
        containerScene<RegisterNavigationController>(Main::kName, Main::makeRegisterStack),
        scene<ZAVGestureLockViewController>(Main::kName, Main::buildGestureLockView),
        scene<TipsViewController>(Main::kName, Main::buildTipsView),
        scene<WebviewViewController>(Main::kName, Main::buildWebviewView),
        scene<TermsWebViewController>(Main::kName, Main::buildTermsView),
        scene<PasswordViewController>(Main::kName, TradePasswordScene::buildPasswordView),
        scene<ZAVSplashViewController>(Splash::kName, Splash::buildSplashView),
        scene<ZAVGuideViewController>(Splash::kName, Splash::buildGuideView),
    };
}

// Nibs by name, each named after the class of its top-level view.
struct NibLine {
    const char* name;
    UINib::Builder builder;
};

std::vector<NibLine> applicationNibs()
{
    return {};
}

struct ImageLine {
    const char* name;
    CGSize size;
};

std::vector<ImageLine> applicationImages()
{
    return {
        { "splash1.jpg", kFullScreenImageSize },
        { "splash2.jpg", kFullScreenImageSize },
        { "splash3.jpg", kFullScreenImageSize },
        { "guide1.jpg", kFullScreenImageSize },
        { "guide2.jpg", kFullScreenImageSize },
        { "guide3.jpg", kFullScreenImageSize },
        { "guide4.jpg", kFullScreenImageSize },
        { "guide5.jpg", kFullScreenImageSize },
        { "icon_back", kIconSize },
        { "icon_close", kIconSize },
    };
}

void installHooks()
{
    ZAVForcedLogout::setLogoutFlow([] { ZAVPageFlow::sharedPageflow()->logoutFlow(); });
    RedPacketCheck::setCheck("ZAVRedService", [] { ZAVRedService::sharedService()->onCheckRedPaper(); });
}

}

void CompositionRoot::install()
{
    for (auto& line : applicationScenes())
        UIStoryboard::registerScene(line.storyboard, line.identifier, std::move(line.scene), line.isInitial);
    for (auto& line : applicationNibs())
        UINib::registerNib(line.name, std::move(line.builder));
    for (const auto& line : applicationImages())
        UIImage::registerImageNamed(line.name, line.size);
    installHooks();
}

void CompositionRoot::reset()
{
    SharedInstances::resetAll();
}

}
