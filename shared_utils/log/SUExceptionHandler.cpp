#include "shared_utils/log/SUExceptionHandler.h"

#include "shared_utils/log/SULog.h"
#include "shared_utils/log/SULogLocalFileHandler.h"

#include <cstdlib>
#include <exception>
#include <execinfo.h>
#include <memory>
#include <string>

namespace {

constexpr int kErrorLevel = 4;
constexpr int kMaxFrames = 128;

std::string uncaughtExceptionText()
{
    auto current = std::current_exception();
    if (!current)
        return "unknown exception";
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

// The frames of the current call stack, one per line, as the platform prints an array.
std::string callStackSymbols()
{
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text = "(\n";
    for (int i = 0; symbols && i < count; ++i)
        text += fmt::format("    \"{}\"{}\n", symbols.get()[i], i + 1 < count ? "," : "");
    return text + ")";
}

[[noreturn]] void logUncaughtException()
{
    SULog::logLevel(kErrorLevel, fmt::format("CRASH: {}", uncaughtExceptionText()));
    SULog::logLevel(kErrorLevel, fmt::format("Stack Trace: {}", callStackSymbols()));
    // The process ends here: what the file handler holds, these two lines included, is written now.
    if (auto handler = std::dynamic_pointer_cast<SULogLocalFileHandler>(SULog::getHandler()))
        handler->flush();
    std::abort();
}

}

void SUExceptionHandler::registerExceptionHandler()
{
    std::set_terminate(&logUncaughtException);
}
