#include "tests/support/PlatformTest.h"

#include "platform/foundation/DeviceKey.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/foundation/SharedInstances.h"

#include <cstdlib>
#include <filesystem>

namespace kovaline {
namespace {

// Where a death test's child process finds the folders of the test that started it.
constexpr const char* kParentRootVariable = "KOVALINE_TEST_PARENT_ROOT";

}

void PlatformTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kovaline-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    useFolders(pattern);
    ASSERT_TRUE(std::filesystem::create_directory(home_));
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
}

PlatformTest::~PlatformTest()
{
    // What is posted goes first: a background task may be waiting for it to run, and is released
    // when it is dropped instead.
    NSRunLoop::mainRunLoop().reset();
    if (!DispatchQueue::waitForBackgroundTasks(kHangGuardSeconds))
        ADD_FAILURE() << "gave up after " << kHangGuardSeconds << " real seconds waiting for the background tasks to end";
    // Again: the members released since TearDown and the background tasks may have posted work or
    // made shared instances (the logger), which write what they hold as they go.
    NSRunLoop::mainRunLoop().reset();
    SharedInstances::resetAll();
    if (sharesFolders_)
        unsetenv(kParentRootVariable);
    removeFolders();
}

void PlatformTest::useFolders(const std::string& root)
{
    root_ = root;
    home_ = root_ + "/home";
    keychainKey_ = root_ + "/config/keychain.key";
    HomeFolder::set(home_);
    DeviceKey::setPath(keychainKey_);
}

void PlatformTest::removeFolders()
{
    if (root_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void PlatformTest::shareFoldersWithDeathTests()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (const char* parentRoot = std::getenv(kParentRootVariable)) {
        removeFolders();
        useFolders(parentRoot);
        return;
    }
    setenv(kParentRootVariable, root_.c_str(), 1);
    sharesFolders_ = true;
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
