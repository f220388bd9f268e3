/*
 * A queue of recorded chunks where each operation loads the current GuardedChunks once and locks
 * that list's own recursive mutex, so a list installed with setRecordDatas brings its guard with
 * it. getRecordData returns the oldest chunk, and getCurrentRecordDatas swaps the list empty.
 */
#include "audio/SURecordDatasUnsafe.h"

void SURecordDatasUnsafe::cleareRecordData()
{
    auto list = recordDatas();
    std::lock_guard lock(list->lock);
    list->chunks.clear();
}

int64_t SURecordDatasUnsafe::getRecordDataCount()
{
    auto list = recordDatas();
    std::lock_guard lock(list->lock);
    return static_cast<int64_t>(list->chunks.size());
}

void SURecordDatasUnsafe::appendRecordData(const std::string& data)
{
    auto list = recordDatas();
    std::lock_guard lock(list->lock);
    list->chunks.push_back(data);
}

void SURecordDatasUnsafe::appendRecordBytes(const void* bytes, uint64_t length)
{
    auto list = recordDatas();
    std::lock_guard lock(list->lock);
    // appendRecordData locks the current list's mutex again. While the list is unchanged, that is
    // the lock this thread already holds, and a recursive mutex lets the same thread take it
    // twice.
    appendRecordData(std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length)));
}

std::optional<std::string> SURecordDatasUnsafe::getRecordData()
{
    auto list = recordDatas();
    std::lock_guard lock(list->lock);
    if (list->chunks.empty())
        return std::nullopt;
    std::string oldest = std::move(list->chunks.front());
    list->chunks.erase(list->chunks.begin());
    return oldest;
}

SURecordDatasProtocal::Chunks SURecordDatasUnsafe::getCurrentRecordDatas()
{
    auto list = recordDatas();
    std::lock_guard lock(list->lock);
    Chunks taken;
    taken.swap(list->chunks);
    return taken;
}
