#pragma once

#include "audio/SURecordedDataHandlerProtocol.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes the bytes of a recording to a file from the start, off the calling thread and in the
// order they arrived, each piece whole and flushed. A file that cannot be opened is reported
// to the delegate on the calling thread, and what comes for it is dropped.
class SURecordedDataFileHandler : public SURecordedDataHandlerProtocol {
public:
    static constexpr const char* kErrorDomain = "SharedUtilsErrorDomain";
    static constexpr int64_t kCannotOpenFile = -1;

    SURecordedDataFileHandler();
    ~SURecordedDataFileHandler() override;

    void setDelegate(std::weak_ptr<SURecordedDataHandlerDelegate> delegate) override { delegate_ = std::move(delegate); }
    // A nil or empty path keeps the former one; the file is opened anew, emptied.
    void setDumpFilePath(const std::optional<std::string>& path) override;
    void resetHandler() override;
    void onGetData(const std::string& data) override;
    void onFinishGetData() override;

    const std::string& dumpFilePath() const { return path_; }

private:
    void enqueue(std::function<void()> write);
    // Waits until the writes queued so far are done.
    void drain();
    void closeFile();
    void work();

    std::weak_ptr<SURecordedDataHandlerDelegate> delegate_;
    std::string path_;
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> writes_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};
