/*
 * One process-wide atomic counter: changed() raises it and version() reads it, so a differing
 * reading means settings moved.
 */
#include "platform/foundation/LocalTimeSettings.h"

#include <atomic>

namespace kovaline {
namespace {

std::atomic<uint64_t> changes { 0 };

}

uint64_t LocalTimeSettings::version()
{
    return changes.load(std::memory_order_acquire);
}

void LocalTimeSettings::changed()
{
    changes.fetch_add(1, std::memory_order_acq_rel);
}

}
