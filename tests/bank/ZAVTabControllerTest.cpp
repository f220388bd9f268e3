#include "bank/ZAVTabController.h"

#include "core/shell/ZAVTheme.h"
#include "core/shell/ZavTabBar.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/ApplicationTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

class ZAVTabControllerTest : public ApplicationTest { };

TEST_F(ZAVTabControllerTest, MainSceneBacksTheSelectedTabWithTheBrandColour)
{
    auto window = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
    auto tabs = std::dynamic_pointer_cast<ZAVTabController>(
        UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController());
    ASSERT_TRUE(tabs);
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    runUntilIdle();

    auto bar = std::dynamic_pointer_cast<ZavTabBar>(tabs->tabBar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->items().size(), static_cast<size_t>(ZAVTabController::kTabCount));
    EXPECT_EQ(bar->selectionIndicatorColor(), ZAVTheme::sharedTheme()->ZAVBlue());
    ASSERT_TRUE(bar->selectionIndicatorImage());
    CGFloat buttonWidth = bar->bounds().size.width / ZAVTabController::kTabCount;
    EXPECT_EQ(bar->selectionIndicatorImage()->size(), CGSizeMake(buttonWidth + 4, UITabBar::kHeight + 1));
}

}
}
