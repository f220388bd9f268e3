/*
 * Runs the recent-recipient picker. It shows the stored recent users in sections at once and links
 * to the full picker. It gives way to the full picker on appearing when nothing came from the
 * cache and no recent user is stored. The not-registered refusal (-209) gets its own alert
 * offering registration, and other refusals go to the base picker.
 */
#include "bank/SendListViewController.h"

#include "core/api/ApiService.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/kits/CallbackAlertView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"

namespace {

// The link's target: the link holds its target strongly, and the screen holds the link.
struct LinkTarget : NSObject {
    // Weak, so the chain from screen to link to target does not loop back and keep the screen
    // alive. A tap after the screen is gone does nothing.
    std::weak_ptr<SendListViewController> screen;
};

}

void SendListViewController::viewDidLoad()
{
    RecipientPicker::viewDidLoad();
    auto link = linkOutlets_.ulvMoreUser.lock();
    // Without the link outlet the picker still works, just with no route to the full picker.
    if (!link)
        return;
    auto target = std::make_shared<LinkTarget>();
    target->screen = sharedAs<SendListViewController>();
    link->addTarget(target, [](NSObject& held, SUUnderLineView&, const std::string&) {
        if (auto screen = static_cast<LinkTarget&>(held).screen.lock())
            screen->onListAllClicked();
    });
}

void SendListViewController::initData()
{
    // The stored users become both the sections and orgDatas, and no recent list is passed apart
    // from them.
    showBuilt(buildSections(ApiService::restoreUsers(), {}, false), true);
    orgDatas() = ApiService::restoreUsers();
}

void SendListViewController::viewDidAppear(bool animated)
{
    RecipientPicker::viewDidAppear(animated);
    // Gives way only when neither the cache nor the store produced anyone, and then without
    // animation.
    if (!loadedFromCache() && orgDatas().empty())
        giveWay(false);
}

void SendListViewController::onListAllClicked()
{
    giveWay(true);
}

void SendListViewController::giveWay(bool animated)
{
    auto pageFlow = ZAVPageFlow::sharedPageflow();
    // Falls back to the page flow's main storyboard when this screen has none.
    auto board = storyboard() ? storyboard() : pageFlow->mainStoryboard();
    pageFlow->replaceViewController(sharedAs<SendListViewController>(), kFullPickerScene, navigationController(), board, animated);
}

std::string SendListViewController::headerText(long section) const
{
    return sectionKey(section);
}

void SendListViewController::onCheckRefused(int32_t code, const std::optional<std::string>& message)
{
    if (code != -209) {
        RecipientPicker::onCheckRefused(code, message);
        return;
    }
    std::weak_ptr<SendListViewController> weakSelf = sharedAs<SendListViewController>();
    kovaline::CallbackAlertView::show(kNotRegisteredTitle, kNotRegisteredMessage, "取消", { "好的" }, [weakSelf](long index) {
        auto screen = weakSelf.lock();
        auto navigation = screen ? screen->navigationController() : nullptr;
        if (!navigation)
            return;
        // Any index but 1 pops the picker. Index 1 pushes the registration scene from the Main
        // storyboard, if that scene exists.
        if (index != 1) {
            navigation->popViewControllerAnimated(true);
            return;
        }
        if (auto registration = UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(kRegisterScene))
            navigation->pushViewController(registration, true);
    });
}

void SendListViewController::didChooseUser(const std::shared_ptr<ZAVUser>& user)
{
    openGiveForm(user);
}
