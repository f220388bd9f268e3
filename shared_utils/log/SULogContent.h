#pragma once

#include <cstdint>
#include <string>

// One log entry, stamped with the local time and the thread that made it.
class SULogContent {
public:
    SULogContent(std::string msg, int32_t level);

    const std::string& msg() const { return msg_; }
    int32_t level() const { return level_; }
    // "tid:" and the operating-system number of the thread that logged.
    const std::string& curTID() const { return curTID_; }
    // "yyyy-MM-dd HH:mm:ss" in local time.
    const std::string& curDate() const { return curDate_; }

    // The entry line: date, thread, level name in brackets, message, a blank and a line feed.
    std::string description() const;

private:
    std::string msg_;
    int32_t level_ = 0;
    std::string curTID_;
    std::string curDate_;
};
