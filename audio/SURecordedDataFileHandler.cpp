/*
 * Writes recording bytes through one writer thread. enqueue appends closures under mutex_, work
 * runs them one at a time in order, and drain waits until the queue is empty and no closure is
 * running. setDumpFilePath drains before touching file_, so the file is reopened only once the
 * writer is idle.
 */
#include "audio/SURecordedDataFileHandler.h"

#include "shared_utils/log/SULog.h"

#include <algorithm>

namespace {

constexpr int32_t kHandlerDebugLevel = 1;

bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}

// writer_ is the last member, so the mutex, the queue and the flags exist before the thread starts
// running work.
SURecordedDataFileHandler::SURecordedDataFileHandler()
    : writer_([this] { work(); })
{
}

SURecordedDataFileHandler::~SURecordedDataFileHandler()
{
    delegate_.reset();
    // The close is queued before stopping_ is set, and work returns only once the queue is empty,
    // so every pending write and the close finish before join returns.
    enqueue([this] { closeFile(); });
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

void SURecordedDataFileHandler::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !writes_.empty(); });
        if (writes_.empty())
            return;
        auto write = std::move(writes_.front());
        writes_.pop_front();
        // writing_ lets drain tell a running write from an empty queue. The write runs unlocked so
        // that enqueue does not wait for the disk.
        writing_ = true;
        lock.unlock();
        write();
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

void SURecordedDataFileHandler::enqueue(std::function<void()> write)
{
    {
        std::lock_guard lock(mutex_);
        writes_.push_back(std::move(write));
    }
    changed_.notify_all();
}

void SURecordedDataFileHandler::drain()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return writes_.empty() && !writing_; });
}

void SURecordedDataFileHandler::closeFile()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

void SURecordedDataFileHandler::setDumpFilePath(const std::optional<std::string>& path)
{
    drain();
    closeFile();
    if (path && !path->empty())
        path_ = *path;
    SULog::logLevel(kHandlerDebugLevel, "SURecordedDataFileHandler (-[SURecordedDataFileHandler setDumpFilePath:])",
        "dump file path: {}", path_);
    // Non-ASCII paths are not opened, so they end in the error below; "wb" empties an existing
    // file.
    if (!path_.empty() && isAscii(path_))
        file_ = std::fopen(path_.c_str(), "wb");
    if (file_)
        return;
    if (auto delegate = delegate_.lock())
        delegate->didGetDataHandlerException(NSError(kErrorDomain, kCannotOpenFile, "Can't genrerate dump file: " + path_ + "."));
}

void SURecordedDataFileHandler::onGetData(const std::string& data)
{
    enqueue([this, data] {
        if (!file_)
            return;
        std::fwrite(data.data(), 1, data.size(), file_);
        std::fflush(file_);
    });
}

void SURecordedDataFileHandler::resetHandler()
{
    enqueue([this] { closeFile(); });
}

void SURecordedDataFileHandler::onFinishGetData()
{
    enqueue([this] { closeFile(); });
}
