#include "tests/support/PlatformTest.h"

#include "platform/foundation/DeviceKey.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/foundation/SharedInstances.h"

#include <cstdlib>
#include <filesystem>

namespace kovaline {

void PlatformTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kovaline-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    home_ = root_ + "/home";
    ASSERT_TRUE(std::filesystem::create_directory(home_));
    keychainKey_ = root_ + "/config/keychain.key";
    HomeFolder::set(home_);
    DeviceKey::setPath(keychainKey_);
    PlatformClock::setVirtual(kStartEpoch);
    auto& loop = NSRunLoop::mainRunLoop();
    loop.reset();
    loop.bindToCurrentThread();
    SharedInstances::resetAll();
}

void PlatformTest::TearDown()
{
    NSRunLoop::mainRunLoop().reset();
    SharedInstances::resetAll();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void PlatformTest::runUntilIdle()
{
    NSRunLoop::mainRunLoop().runUntilIdle();
}

void PlatformTest::runFor(double seconds)
{
    NSRunLoop::mainRunLoop().runFor(seconds);
}

bool PlatformTest::runUntil(const std::function<bool()>& condition, std::string_view awaited, const char* file, int line)
{
    if (runUntil(condition, kHangGuardSeconds))
        return true;
    ADD_FAILURE_AT(file, line) << "gave up after " << kHangGuardSeconds << " real seconds waiting for "
                               << (awaited.empty() ? "the condition" : awaited);
    return false;
}

bool PlatformTest::runUntil(const std::function<bool()>& condition, double realBoundSeconds)
{
    return NSRunLoop::mainRunLoop().runUntil(condition, realBoundSeconds);
}

}
