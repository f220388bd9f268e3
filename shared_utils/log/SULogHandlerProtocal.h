#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SULogZipDelegate;

// What the logger hands its formatted messages to, and what keeps and packs the stored logs.
class SULogHandlerProtocal {
public:
    virtual ~SULogHandlerProtocal() = default;

    // Records one message; the answer is what the logging call returns.
    virtual bool writeLog(const std::string& message, int32_t level) = 0;
    // Deletes stored logs older than the given number of days.
    virtual void clearLogsByDay(int32_t days) = 0;
    virtual std::vector<std::string> getLogFilesList() = 0;
    // Packs the stored logs into one archive; its path, or nothing.
    virtual std::optional<std::string> archiveToZip() = 0;
    // The same in the background, then tells the delegate on the main thread.
    virtual void asynchronousArchiveLogsToZipWithDelegate(std::shared_ptr<SULogZipDelegate> delegate) = 0;
};
