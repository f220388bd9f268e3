// The recipient picker opened on a large address book, as a user opens it: the bank tab's give
// button, then the wait until the picker lists the contacts. Reports how long the opening took
// and the longest main-thread task meanwhile, against a frame at 60 frames a second.

#include "bench/SampleAddressBook.h"
#include "core/api/ZAVApiUtil.h"
#include "platform/automation/Screen.h"
#include "platform/foundation/DeviceKey.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "resources/CompositionRoot.h"
#include "service/lib/ServiceDigest.h"
#include "service/lib/StandInService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kReplyBoundSeconds = 60;
constexpr double kStartEpoch = 1797069600;
constexpr const char* kPhone = "13300000001";
constexpr const char* kPassword = "Kova2026";
// One contact in this many is a subscriber of the service.
constexpr std::uint64_t kSubscriberEvery = 50;

NSRunLoop& loop()
{
    return NSRunLoop::mainRunLoop();
}

// A fresh installation of the application in a home folder of its own, its main scene in a key
// window, against the stand-in service; the user logs in through the screens.
class Installation {
public:
    Installation(kovaline::StandInService& service, std::size_t contacts, const std::filesystem::path& home)
    {
        std::filesystem::create_directories(home);
        kovaline::HomeFolder::set(home.string());
        kovaline::DeviceKey::setPath((home / "keychain.key").string());
        kovaline::PlatformClock::setVirtual(kStartEpoch);
        loop().reset();
        kovaline::SharedInstances::resetAll();
        if (!kovaline::CompositionRoot::install().empty())
            std::abort();
        ZAVApiUtil::setServiceBaseUrl(service.baseUrl());
        kovaline::SampleAddressBook::write(kovaline::SampleAddressBook::people(contacts, 0));
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->setRootViewController(UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController());
        window_->makeKeyAndVisible();
        loop().runUntilIdle();
    }

    ~Installation()
    {
        window_->setHidden(true);
        window_.reset();
        loop().reset();
        kovaline::CompositionRoot::reset();
    }

    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // Logs in from the home screen and skips the gesture set-up, then opens the bank tab.
    bool reachBank()
    {
        if (!screen_.tap("btnLogin"))
            return false;
        loop().runFor(0.5);
        screen_.type("tfUsername", kPhone);
        screen_.type("tfPwd", kPassword);
        screen_.tap("btnLogin");
        if (!waitFor([&] { return screen_.find("btnSkip") != nullptr; }))
            return false;
        screen_.tap("btnSkip");
        loop().runFor(1);
        screen_.tap("tab:1");
        return waitFor([&] { return screen_.find("btnSendData") != nullptr; }) && (loop().runFor(1), true);
    }

    // Taps the give button and waits until the picker lists its rows; the number of rows.
    long openPicker()
    {
        screen_.tap("btnSendData");
        long rows = 0;
        waitFor([&] {
            rows = listedRows();
            return rows > 0;
        });
        return rows;
    }

private:
    bool waitFor(const std::function<bool()>& condition) { return loop().runUntil(condition, kReplyBoundSeconds); }

    long listedRows() const
    {
        auto table = screen_.find<UITableView>("tableView");
        long rows = 0;
        for (long section = 0; table && section < table->numberOfSections(); ++section)
            rows += table->numberOfRowsInSection(section);
        return rows;
    }

    std::shared_ptr<UIWindow> window_;
    kovaline::Screen screen_;
};

void addSubscribers(kovaline::StandInService& service, std::size_t contacts)
{
    service.withState([&](kovaline::ServiceState& state) {
        for (std::uint64_t n = 3; n < contacts; n += kSubscriberEvery) {
            kovaline::Subscriber subscriber;
            subscriber.phone = std::to_string(13300000000ULL + n);
            subscriber.passwordDigest = kovaline::ServiceDigest::md5("Pass2026");
            subscriber.nickname = "新用户";
            state.addSubscriber(subscriber);
        }
    });
}

void BM_PickerOpens(benchmark::State& state)
{
    const auto contacts = static_cast<std::size_t>(state.range(0));
    kovaline::StandInService service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    addSubscribers(service, contacts);
    double longestTask = 0;
    double opening = 0;
    long listed = 0;
    const std::filesystem::path base = kovaline::HomeFolder::path();
    int number = 0;
    for (auto _ : state) {
        Installation installation(service, contacts, base / ("picker-" + std::to_string(number++)));
        if (!installation.reachBank()) {
            state.SkipWithError("the bank tab did not open");
            break;
        }
        double longest = 0;
        loop().setTaskObserver([&](double seconds) { longest = std::max(longest, seconds); });
        const auto start = std::chrono::steady_clock::now();
        listed = installation.openPicker();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        loop().setTaskObserver(nullptr);
        state.SetIterationTime(seconds);
        opening += seconds;
        longestTask = std::max(longestTask, longest);
    }
    service.stop();
    kovaline::HomeFolder::set(base.string());
    const auto runs = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["open_ms"] = opening / runs * 1000;
    state.counters["longest_task_ms"] = longestTask * 1000;
    state.counters["frame_ms"] = kFrameSeconds * 1000;
    state.counters["listed"] = static_cast<double>(listed);
}

}

BENCHMARK(BM_PickerOpens)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
