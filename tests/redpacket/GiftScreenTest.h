#pragma once

#include "platform/kits/Carousel.h"
#include "redpacket/DataGiftViewController.h"
#include "tests/bank/DataScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovaline {

// The red-packet screen reached as a logged-in user reaches it: the bank loaded by the bank tab,
// then the home carousel's red-packet action.
class GiftScreenTest : public DataScreenTest {
protected:
    static constexpr long kRedPacketAction = 2;
    static constexpr const char* kGiftScene = "DataGiftViewController";

    // Sets the user's bank, loads it and opens the red-packet screen from the home carousel.
    void openGifts(std::vector<BankEntry> entries)
    {
        showBank(std::move(entries));
        // What the login screen marks after a login, which the carousel's action asks for.
        ZAVContext::sharedContext()->setHasLogin(true);
        auto held = ZAVContext::sharedContext()->userBank();
        ASSERT_TRUE(screen_.tap("tab:0"));
        // The home screen asks for the bank as it shows, as a person sees before going on.
        ASSERT_TRUE(waitFor([&] { return ZAVContext::sharedContext()->userBank() != held; }));
        runFor(1);
        auto actions = screen_.find<Carousel>("crlActions");
        ASSERT_TRUE(actions);
        while (actions->currentItemIndex() != kRedPacketAction) {
            CGFloat middle = actions->bounds().size.width / 2;
            CGFloat step = actions->currentItemIndex() < kRedPacketAction ? -actions->itemWidth() : actions->itemWidth();
            CGFloat y = actions->bounds().size.height / 2;
            ASSERT_TRUE(screen_.drag("crlActions", { CGPointMake(middle, y), CGPointMake(middle + step, y) }));
        }
        ASSERT_TRUE(screen_.tap("crlActions"));
        runFor(1);
        ASSERT_EQ(visibleScene(), kGiftScene);
    }

    // Taps a segment of the segmented control.
    void tapSegment(long index)
    {
        auto segments = screen_.find<UISegmentedControl>("scType");
        ASSERT_TRUE(segments);
        CGFloat width = segments->bounds().size.width / static_cast<CGFloat>(segments->numberOfSegments());
        ASSERT_TRUE(screen_.tap("scType", CGPointMake(width * (static_cast<CGFloat>(index) + 0.5), segments->bounds().size.height / 2)));
        runUntilIdle();
    }

    // The scenes of the visible screen's navigation stack, bottom first.
    std::vector<std::string> stackScenes() const
    {
        std::vector<std::string> scenes;
        for (const auto& controller : screen_.visibleController()->navigationController()->viewControllers())
            scenes.push_back(controller->sceneIdentifier());
        return scenes;
    }

    std::shared_ptr<DataGiftViewController> gifts() const { return visible<DataGiftViewController>(); }

    // The form and its background shown, the list table hidden; false when any of them is
    // the other way round.
    bool formShown() const
    {
        const auto& outlets = gifts()->outlets();
        auto form = outlets.viewRedPaper.lock();
        auto background = outlets.imgRpBg.lock();
        auto table = outlets.tableView.lock();
        return !form->isHidden() && !background->isHidden() && table->isHidden();
    }

    // The list table shown, the form and its background hidden.
    bool tableShown() const
    {
        const auto& outlets = gifts()->outlets();
        return outlets.viewRedPaper.lock()->isHidden() && outlets.imgRpBg.lock()->isHidden() && !outlets.tableView.lock()->isHidden();
    }
};

}
