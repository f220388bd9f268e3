#pragma once

#include "core/session/GestureLockScreen.h"
#include "core/session/MainTabController.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UIStoryboard.h"
#include "resources/CompositionRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// Stand-ins for the scenes the page flow opens, registered over those of the storyboards "Main"
// and "Splash" of the installed application.
class TabsUnderTest : public MainTabController {
public:
    void loadView() override
    {
        MainTabController::loadView();
        // Hands itself to the shared page flow only once its view loads, so the flow has no tab
        // controller before then.
        ZAVPageFlow::sharedPageflow()->setTabController(sharedAs<TabsUnderTest>());
    }
    std::shared_ptr<UINavigationController> getNavigationControllerByIndex(int index) override
    {
        // at() throws std::out_of_range past the last tab, and the cast gives null for a child
        // that is not a navigation controller.
        return std::dynamic_pointer_cast<UINavigationController>(viewControllers().at(static_cast<size_t>(index)));
    }
};

class GestureLockUnderTest : public UIViewController, public GestureLockScreen {
public:
    void setType(GestureLockMode type) override { type_ = type; }
    void setBackButtonHidden(bool hidden) override { backButtonHidden_ = hidden; }
    void setIsAfterLogin(bool) override { }
    void setIsAfterForget(bool) override { }

    // Both stay nullopt until the screen is told, so a test can tell "never set" from a set value.
    std::optional<GestureLockMode> type_;
    std::optional<bool> backButtonHidden_;
};

inline std::shared_ptr<UIViewController> titledScene(const std::string& title)
{
    auto scene = UIViewController::create();
    scene->setTitle(title);
    return scene;
}

inline UIStoryboard::Scene plainScene(const std::string& title)
{
    // The title is captured by value, so each build makes a new controller carrying that title.
    return { [title](UIStoryboard&) { return titledScene(title); }, nullptr };
}

// Installs the application through the composition root (its hooks and images), then puts the
// stand-ins in place of its scenes.
inline void installWithSessionScenes()
{
    // install returns a list of complaints. If the list is not empty, this ASSERT returns from the
    // helper before any scene is swapped.
    ASSERT_EQ(CompositionRoot::install(), std::vector<std::string> {});
    UIStoryboard::registerScene("Main", "TabsUnderTest",
        { [](UIStoryboard&) -> std::shared_ptr<UIViewController> {
             auto tabs = UIViewController::create<TabsUnderTest>();
             std::vector<std::shared_ptr<UIViewController>> navigations;
             // Four tabs, each wrapped in a navigation controller, so
             // getNavigationControllerByIndex finds one at each index from 0 to 3.
             for (const char* title : { "tab0", "tab1", "tab2", "tab3" })
                 navigations.push_back(UINavigationController::createWithRootViewController(titledScene(title)));
             tabs->setViewControllers(std::move(navigations));
             return tabs;
         },
            nullptr },
        true);
    // Each stack's root is titled with the stack's own scene name, so a test can tell the login
    // flow from the register flow.
    for (const char* stack : { "LoginNavigationController", "RegisterNavigationController" }) {
        UIStoryboard::replaceScene("Main", stack,
            { [stack](UIStoryboard&) -> std::shared_ptr<UIViewController> {
                 return UINavigationController::createWithRootViewController(titledScene(stack));
             },
                nullptr });
    }
    UIStoryboard::replaceScene("Main", "ZAVGestureLockViewController",
        { [](UIStoryboard&) -> std::shared_ptr<UIViewController> { return UIViewController::create<GestureLockUnderTest>(); }, nullptr });
    UIStoryboard::replaceScene("Main", "DataRecordViewController", plainScene("records"));
    UIStoryboard::replaceScene("Main", "SendResultViewController", plainScene("result"));
}

}
