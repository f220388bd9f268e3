#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kovaline {

// Base fixture: every test gets a fresh temporary home folder with a device key of its own beside
// it (outside the home folder), fresh shared instances, an empty main run loop bound to the test
// thread and a virtual clock.
class PlatformTest : public ::testing::Test {
public:
    // 2026-12-12 10:00:00 UTC.
    static constexpr double kStartEpoch = 1797069600.0;

protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& home() const { return home_; }
    const std::string& keychainKey() const { return keychainKey_; }

    void runUntilIdle();
    void runFor(double seconds);
    bool runUntil(const std::function<bool()>& condition, double realBoundSeconds = 10);

private:
    std::string root_;
    std::string home_;
    std::string keychainKey_;
};

}
