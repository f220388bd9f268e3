#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A queue of recorded PCM chunks, oldest first.
class SURecordDatasProtocal {
public:
    using Chunks = std::vector<std::string>;

    virtual ~SURecordDatasProtocal() = default;
    virtual void cleareRecordData() = 0;
    virtual int64_t getRecordDataCount() = 0;
    virtual void appendRecordData(const std::string& data) = 0;
    virtual void appendRecordBytes(const void* bytes, uint64_t length) = 0;
    // Removes and returns the oldest chunk; nothing when empty.
    virtual std::optional<std::string> getRecordData() = 0;
    // Removes every chunk and returns them, oldest first.
    virtual Chunks getCurrentRecordDatas() = 0;
};
