/*
 * Both queues behind SURecordDatasProtocal, one locked and one monitored, run through the same
 * script. It checks first-in first-out order, draining and clearing. The second test swaps the
 * monitored queue's guarded list out whole.
 */
#include "audio/SURecordDatas.h"
#include "audio/SURecordDatasUnsafe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kovaline {
namespace {

TEST(SURecordDatasTest, ChunksComeOutOldestFirst)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SURecordDatasProtocal>()> make;
    };
    const Case cases[] = {
        { "locked", [] { return std::make_unique<SURecordDatas>(); } },
        { "monitored", [] { return std::make_unique<SURecordDatasUnsafe>(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto queue = c.make();
        EXPECT_EQ(queue->getRecordData(), std::nullopt);
        queue->appendRecordData("A");
        // A pointer and length add a chunk just as a string does, keeping its place in the order.
        queue->appendRecordBytes("B", 1);
        queue->appendRecordData("C");
        EXPECT_EQ(queue->getRecordDataCount(), 3);
        EXPECT_EQ(queue->getRecordData(), "A");
        // Taking the current chunks returns every remaining one in order and empties the queue, so
        // the count drops to 0.
        EXPECT_EQ(queue->getCurrentRecordDatas(), (SURecordDatasProtocal::Chunks { "B", "C" }));
        EXPECT_EQ(queue->getRecordDataCount(), 0);
        queue->appendRecordData("D");
        // Clearing drops pending chunks, so nothing is left to take.
        queue->cleareRecordData();
        EXPECT_EQ(queue->getRecordData(), std::nullopt);
    }
}

TEST(SURecordDatasTest, ReplacingTheListReplacesWhatTheQueueHolds)
{
    SURecordDatasUnsafe queue;
    queue.appendRecordData("old");
    auto replacement = std::make_shared<SURecordDatasUnsafe::GuardedChunks>();
    replacement->chunks = { "new" };
    // The swapped-in shared list replaces "old" entirely rather than being appended to it.
    queue.setRecordDatas(replacement);
    EXPECT_EQ(queue.getCurrentRecordDatas(), (SURecordDatasProtocal::Chunks { "new" }));
}

}
}
