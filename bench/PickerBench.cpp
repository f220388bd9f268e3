// The recipient picker opened on a large address book, as a user opens it: the bank tab's give
// button, then the wait until the picker lists the contacts. Reports how long the opening took
// and the longest main-thread task meanwhile (median, least and greatest over the rounds), against
// a frame at 60 frames a second. A round whose screens did not come about is counted and
// described, never timed.

#include "bench/SampleAddressBook.h"
#include "core/model/ServiceAddress.h"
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
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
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
// window, against the stand-in service; the user logs in through the screens. Every wait for a
// screen lasts until the screen shows or until nothing in flight could still show it, so that a
// slow machine takes longer but never fails.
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
        kovaline::ServiceAddress::setBaseUrl(service.baseUrl());
        kovaline::SampleAddressBook::write(kovaline::SampleAddressBook::people(contacts, 0));
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->setRootViewController(UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController());
        window_->makeKeyAndVisible();
    }

    // Lets the work in flight land first: none of it may reach the next installation's screens
    // and shared instances.
    ~Installation()
    {
        loop().runUntilSettled([] { return false; });
        window_->setHidden(true);
        window_.reset();
        loop().reset();
        kovaline::CompositionRoot::reset();
    }

    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // Logs in from the home screen and skips the gesture set-up, then opens the bank tab; the
    // step that did not come about, none when the bank tab shows.
    std::optional<std::string> reachBank()
    {
        if (!waitFor([&] { return screen_.find("btnLogin") != nullptr; }) || !screen_.tap("btnLogin"))
            return "the home screen's login button";
        loop().runFor(0.5);
        screen_.type("tfUsername", kPhone);
        screen_.type("tfPwd", kPassword);
        screen_.tap("btnLogin");
        if (!waitFor([&] { return screen_.find("btnSkip") != nullptr; }))
            return "the gesture set-up after the login";
        screen_.tap("btnSkip");
        loop().runFor(1);
        if (!screen_.tap("tab:1"))
            return "the bank tab";
        if (!waitFor([&] { return screen_.find("btnSendData") != nullptr; }))
            return "the bank tab's give button";
        loop().runFor(1);
        return std::nullopt;
    }

    // Taps the give button, as a touch arrives: in a task of the run loop. Then waits until the
    // picker lists its rows or an alert tells why it cannot; the number of rows.
    long openPicker()
    {
        loop().post([this] { screen_.tap("btnSendData"); });
        long rows = 0;
        waitFor([&] {
            rows = listedRows();
            return rows > 0 || screen_.alert();
        });
        return rows;
    }

    std::string describe() const { return screen_.describe(); }

private:
    bool waitFor(const std::function<bool()>& condition) { return loop().runUntilSettled(condition); }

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

// The middle of the values, and their least and greatest.
struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;

    static Spread of(std::vector<double> values)
    {
        if (values.empty())
            return {};
        std::sort(values.begin(), values.end());
        const auto middle = values.size() / 2;
        const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
        return { median, values.front(), values.back() };
    }
};

void BM_PickerOpens(benchmark::State& state)
{
    const auto contacts = static_cast<std::size_t>(state.range(0));
    kovaline::StandInService service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    addSubscribers(service, contacts);
    std::vector<double> longestTasks;
    std::vector<double> openings;
    long listed = 0;
    long failed = 0;
    const std::filesystem::path base = kovaline::HomeFolder::path();
    // A home of its own for every round of every size: a home used before keeps its user logged in.
    static int number = 0;
    for (auto _ : state) {
        Installation installation(service, contacts, base / ("picker-" + std::to_string(number++)));
        if (auto missing = installation.reachBank()) {
            fmt::print(stderr, "BM_PickerOpens: {} did not show:\n{}\n", *missing, installation.describe());
            ++failed;
            state.SetIterationTime(0);
            continue;
        }
        double longest = 0;
        loop().setTaskObserver([&](double seconds) { longest = std::max(longest, seconds); });
        const auto start = std::chrono::steady_clock::now();
        listed = installation.openPicker();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        loop().setTaskObserver(nullptr);
        if (listed == 0) {
            fmt::print(stderr, "BM_PickerOpens: the picker listed nobody:\n{}\n", installation.describe());
            ++failed;
        }
        state.SetIterationTime(seconds);
        openings.push_back(seconds * 1000);
        longestTasks.push_back(longest * 1000);
    }
    service.stop();
    kovaline::HomeFolder::set(base.string());
    const auto longestTask = Spread::of(longestTasks);
    state.counters["open_ms"] = Spread::of(openings).median;
    state.counters["longest_task_ms"] = longestTask.median;
    state.counters["longest_task_min_ms"] = longestTask.min;
    state.counters["longest_task_max_ms"] = longestTask.max;
    state.counters["frame_ms"] = kFrameSeconds * 1000;
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["failed_rounds"] = static_cast<double>(failed);
}

}

BENCHMARK(BM_PickerOpens)->Arg(10000)->Arg(50000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
