#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace kovaline {

// Base fixture: every test gets a fresh temporary home folder with a device key of its own beside
// it (outside the home folder), fresh shared instances, an empty main run loop bound to the test
// thread and a virtual clock.
class PlatformTest : public ::testing::Test {
public:
    // 2026-12-12 10:00:00 UTC.
    static constexpr double kStartEpoch = 1797069600.0;
    // Real seconds a wait for real work (a reply, another thread) may last before it counts as
    // hung: far beyond what any of them takes on a small or loaded machine.
    static constexpr double kHangGuardSeconds = 120;

protected:
    // Removes the test's folders last, once the fixture's members are gone: what they release
    // may still write there (a log line, a store saved on release).
    ~PlatformTest() override;
    void SetUp() override;
    void TearDown() override;

    // A death test in the "threadsafe" style runs the test again from its start in a new process,
    // which makes folders of its own and dies before it can remove them. Called at the start of
    // such a test, in both processes: the child works in this test's folders instead, which this
    // process removes.
    void shareFoldersWithDeathTests();

    const std::string& home() const { return home_; }
    const std::string& keychainKey() const { return keychainKey_; }

    void runUntilIdle();
    void runFor(double seconds);
    // Runs the loop until the condition holds; true when it does. When it has not held within the
    // hang guard, fails the test at the caller's line, naming what was awaited.
    bool runUntil(const std::function<bool()>& condition, std::string_view awaited = {},
        const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // Runs the loop until the condition holds or the real seconds pass, with no failure of its
    // own: for a wait that expects nothing to come.
    bool runUntil(const std::function<bool()>& condition, double realBoundSeconds);

private:
    void useFolders(const std::string& root);
    void removeFolders();

    std::string root_;
    std::string home_;
    std::string keychainKey_;
    bool sharesFolders_ = false;
};

}
