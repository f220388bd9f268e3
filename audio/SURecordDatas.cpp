/*
 * A mutex-guarded queue of recorded chunks: each operation takes mutex_ and then works on the list
 * loaded through recordDatas. getRecordData removes the oldest chunk, and getCurrentRecordDatas
 * empties the whole list in one step.
 */
#include "audio/SURecordDatas.h"

void SURecordDatas::cleareRecordData()
{
    std::lock_guard lock(mutex_);
    recordDatas()->clear();
}

int64_t SURecordDatas::getRecordDataCount()
{
    std::lock_guard lock(mutex_);
    return static_cast<int64_t>(recordDatas()->size());
}

void SURecordDatas::appendRecordData(const std::string& data)
{
    std::lock_guard lock(mutex_);
    recordDatas()->push_back(data);
}

void SURecordDatas::appendRecordBytes(const void* bytes, uint64_t length)
{
    appendRecordData(std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length)));
}

std::optional<std::string> SURecordDatas::getRecordData()
{
    std::lock_guard lock(mutex_);
    auto chunks = recordDatas();
    if (chunks->empty())
        return std::nullopt;
    // The chunk is moved out before erase shifts the remaining chunks forward.
    std::string oldest = std::move(chunks->front());
    chunks->erase(chunks->begin());
    return oldest;
}

SURecordDatasProtocal::Chunks SURecordDatas::getCurrentRecordDatas()
{
    std::lock_guard lock(mutex_);
    Chunks taken;
    // The swap leaves the shared list empty in place instead of installing a new one.
    taken.swap(*recordDatas());
    return taken;
}
