#pragma once

#include "core/shell/AppDelegate.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "redpacket/GetRedPaperViewController.h"
#include "redpacket/ZAVGetRedPaperViewController.h"
#include "redpacket/ZAVRedService.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/log/SULog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace kovaline {

// The application launched by its delegate, whose minute timer runs the red-packet check, on
// virtual time against the stand-in service. The subscriber of `kPhone` logs in; the other
// subscriber of the service, 小林, sends packets to it.
class GrabScreenTest : public ScreenTest {
protected:
    static constexpr const char* kSender = "18900000002";
    static constexpr const char* kSenderName = "小林";

    void SetUp() override
    {
        ScreenTest::SetUp();
        SULog::setHandler(log_);
        SULog::setLogEnable(true);
        leavesGrabPopup_ = true;
        window_->setHidden(true);
        auto context = ZAVContext::sharedContext();
        context->setFirstRunApp(false);
        context->setHasGuided(true);
        delegate_ = std::make_shared<AppDelegate>();
        UIApplication::sharedApplication()->launch(delegate_, "Main");
        launchedAt_ = PlatformClock::monotonic();
        window_ = delegate_->window();
        runUntilIdle();
    }

    void TearDown() override
    {
        if (delegate_ && delegate_->timer())
            delegate_->timer()->invalidate();
        delegate_.reset();
        ScreenTest::TearDown();
    }

    // 小林 pays a packet of the shares from the local bank and sends it to the phone; its id.
    std::string sendPacket(long long kb, int shares = 1, const std::string& to = kPhone)
    {
        return service_.withState([&](ServiceState& state) {
            auto* packet = state.ledger().spendOnPacket(kSender, "bdll", kb, shares, "恭喜发财", 0);
            packet->recipients.push_back(to);
            return packet->id;
        });
    }

    // The seconds until the minute timer, started at the launch, next runs the check.
    double secondsToNextCheck() const
    {
        double interval = AppDelegate::kRedPacketCheckInterval;
        return interval - std::fmod(PlatformClock::monotonic() - launchedAt_, interval);
    }

    // Changes the packet in the service, as what happens elsewhere changes it.
    void changePacket(const std::string& id, const std::function<void(RedPacket&)>& change)
    {
        service_.withState([&](ServiceState& state) { change(*state.ledger().packet(id)); });
    }

    // Runs the action and waits until the check it starts has been answered: the service logs
    // every reply of a check.
    bool checkAfter(const std::function<void()>& action)
    {
        auto before = checkReplies();
        action();
        return waitFor([&] { return checkReplies() > before; });
    }

    size_t checkReplies() const
    {
        return static_cast<size_t>(std::count_if(log_->lines.begin(), log_->lines.end(),
            [](const std::string& line) { return line.find("ZAVRedService::") != std::string::npos; }));
    }

    std::shared_ptr<MainTabController> tabs() const { return ZAVPageFlow::sharedPageflow()->tabController(); }

    // The popups on the tab controller, oldest first.
    std::vector<std::shared_ptr<UIViewController>> popups() const { return SUPopupViewController::popupViewControllers(*tabs()); }

    template <class Popup>
    std::shared_ptr<Popup> popupOf() const
    {
        for (const auto& popup : popups()) {
            if (auto found = std::dynamic_pointer_cast<Popup>(popup))
                return found;
        }
        return nullptr;
    }

    // The group of the grab popup on screen: "viewRP", "viewRPDetail", "viewFlow" or "none".
    std::string shownGroup() const
    {
        for (const char* group : { "viewRP", "viewRPDetail", "viewFlow" }) {
            auto view = screen_.find(group);
            if (view && view->isVisibleOnScreen())
                return group;
        }
        return "none";
    }

    // Closes the grab popup as the user does, with its close button until it is gone.
    void closePopup()
    {
        for (int tap = 0; tap < 3 && popupOf<GetRedPaperViewController>(); ++tap) {
            screen_.tap("btnClose");
            runFor(1);
        }
    }

    // Ends a case with the grab popup closed first.
    void endCase()
    {
        closePopup();
        ScreenTest::endCase();
    }

    std::shared_ptr<AppDelegate> delegate_;
    double launchedAt_ = 0;
    std::shared_ptr<LogRecorder> log_ = std::make_shared<LogRecorder>();
};

}
