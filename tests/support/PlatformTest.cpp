#include "tests/support/PlatformTest.h"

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
    home_ = pattern;
    HomeFolder::set(home_);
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
    std::filesystem::remove_all(home_, ignored);
}

void PlatformTest::runUntilIdle()
{
    NSRunLoop::mainRunLoop().runUntilIdle();
}

void PlatformTest::runFor(double seconds)
{
    NSRunLoop::mainRunLoop().runFor(seconds);
}

bool PlatformTest::runUntil(const std::function<bool()>& condition, double realBoundSeconds)
{
    return NSRunLoop::mainRunLoop().runUntil(condition, realBoundSeconds);
}

}
