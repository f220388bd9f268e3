/*
 * Registers the splash, guide and icon images under their names, then the scenes of the
 * storyboards "Main" and "Splash", all guarded by a once-flag so this happens a single time per
 * process. The red-packet check hook is set on every call.
 */
#include "resources/ApplicationResources.h"

#include "core/session/RedPacketCheck.h"
#include "platform/uikit/UIImage.h"
#include "redpacket/ZAVRedService.h"
#include "resources/AccountScenes.h"
#include "resources/MainStoryboard.h"
#include "resources/SplashStoryboard.h"

#include <mutex>

namespace kovaline {
namespace {

constexpr CGSize kFullScreenImageSize { 320, 480 };
constexpr CGSize kIconSize { 22, 22 };

void registerImages()
{
    for (const char* name : { "splash1.jpg", "splash2.jpg", "splash3.jpg", "guide1.jpg", "guide2.jpg", "guide3.jpg",
             "guide4.jpg", "guide5.jpg" })
        UIImage::registerImageNamed(name, kFullScreenImageSize);
    for (const char* name : { "icon_back", "icon_close" })
        UIImage::registerImageNamed(name, kIconSize);
    AccountScenes::registerImages();
}

}

void ApplicationResources::registerAll()
{
    static std::once_flag registered;
    // call_once also makes concurrent first calls safe: one runs the lambda and the others wait
    // for it to finish.
    std::call_once(registered, [] {
        registerImages();
        MainStoryboard::registerScenes();
        SplashStoryboard::registerScenes();
    });
    // This line is outside the once-guard, so each call sets the check again, pointing it at
    // ZAVRedService's shared instance.
    RedPacketCheck::setCheck("ZAVRedService", [] { ZAVRedService::sharedService()->onCheckRedPaper(); });
}

}
