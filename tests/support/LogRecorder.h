/*
 * Records every message the logger hands it, with its level, in two vectors of the same length.
 * The other handler operations do nothing and report no files and no archive.
 */
#pragma once

#include "shared_utils/log/SULogHandlerProtocal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// Keeps the logger's messages and their levels.
class LogRecorder : public SULogHandlerProtocal {
public:
    // Always reports the write as accepted.
    bool writeLog(const std::string& message, int32_t level) override
    {
        lines.push_back(message);
        levels.push_back(level);
        return true;
    }
    void clearLogsByDay(int32_t) override { }
    std::vector<std::string> getLogFilesList() override { return {}; }
    std::optional<std::string> archiveToZip() override { return std::nullopt; }
    void asynchronousArchiveLogsToZipWithDelegate(std::shared_ptr<SULogZipDelegate>) override { }

    std::vector<std::string> lines;
    std::vector<int32_t> levels;
};

}
