#pragma once

#include "audio/SURecordDatasProtocal.h"

#include <atomic>
#include <memory>
#include <mutex>

// Recorded chunks guarded by a recursive lock that belongs to the current list: replacing the
// list through `recordDatas` replaces the guard with it.
class SURecordDatasUnsafe : public SURecordDatasProtocal {
public:
    // A list of chunks with the lock that guards it.
    struct GuardedChunks {
        std::recursive_mutex lock;
        Chunks chunks;
    };

    void cleareRecordData() override;
    int64_t getRecordDataCount() override;
    void appendRecordData(const std::string& data) override;
    void appendRecordBytes(const void* bytes, uint64_t length) override;
    std::optional<std::string> getRecordData() override;
    Chunks getCurrentRecordDatas() override;

    std::shared_ptr<GuardedChunks> recordDatas() const { return recordDatas_.load(); }
    void setRecordDatas(std::shared_ptr<GuardedChunks> chunks) { recordDatas_.store(std::move(chunks)); }

private:
    std::atomic<std::shared_ptr<GuardedChunks>> recordDatas_ { std::make_shared<GuardedChunks>() };
};
