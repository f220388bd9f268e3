#pragma once

#include "audio/SURecordDatasProtocal.h"

#include <atomic>
#include <memory>
#include <mutex>

// Recorded chunks guarded by a mutex of the queue's own. The list itself is read and replaced
// atomically through `recordDatas`.
class SURecordDatas : public SURecordDatasProtocal {
public:
    void cleareRecordData() override;
    int64_t getRecordDataCount() override;
    void appendRecordData(const std::string& data) override;
    void appendRecordBytes(const void* bytes, uint64_t length) override;
    std::optional<std::string> getRecordData() override;
    Chunks getCurrentRecordDatas() override;

    std::shared_ptr<Chunks> recordDatas() const { return recordDatas_.load(); }
    void setRecordDatas(std::shared_ptr<Chunks> chunks) { recordDatas_.store(std::move(chunks)); }

private:
    std::mutex mutex_;
    std::atomic<std::shared_ptr<Chunks>> recordDatas_ { std::make_shared<Chunks>() };
};
