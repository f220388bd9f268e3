/*
 * Checks that the registered handler logs an uncaught exception's message and call stack before
 * the process dies.
 */
#include "shared_utils/log/SUExceptionHandler.h"

#include "shared_utils/log/SULog.h"
#include "tests/support/PlatformTest.h"

#include <stdexcept>

namespace {

[[noreturn]] void throwBoom()
{
    throw std::runtime_error("boom");
}

// Nothing can catch what leaves a function that promises not to throw.
void throwUncaught() noexcept
{
    throwBoom();
}

class SUExceptionHandlerTest : public kovaline::PlatformTest { };

TEST_F(SUExceptionHandlerTest, UncaughtExceptionIsLoggedWithTheCallStack)
{
    shareFoldersWithDeathTests();
    // The death test matches the child's stderr, which must hold the CRASH line and a stack trace
    // of at least one quoted frame in parentheses.
    EXPECT_DEATH(
        {
            SULog::setLogEnable(true);
            SUExceptionHandler::registerExceptionHandler();
            throwUncaught();
        },
        "\\[ERROR\\] CRASH: boom .*\\[ERROR\\] Stack Trace: \\(\n    \".*\"\n\\) ");
}

}
