/*
 * Keeps the installed metrics in a shared instance behind a mutex, starting with the fixed
 * metrics.
 */
#include "platform/uikit/TextMetrics.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/FixedTextMetrics.h"

#include <mutex>

namespace {

// The installed metrics; tests start again from the fixed ones.
struct InstalledMetrics {
    std::mutex mutex;
    std::shared_ptr<const TextMetrics> metrics = std::make_shared<FixedTextMetrics>();
};

}

std::shared_ptr<const TextMetrics> TextMetrics::shared()
{
    auto installed = kovaline::sharedInstance<InstalledMetrics>();
    std::lock_guard lock(installed->mutex);
    // Returns a shared pointer, so a caller keeps its metrics alive even if another thread
    // installs new ones.
    return installed->metrics;
}

void TextMetrics::setShared(std::shared_ptr<const TextMetrics> metrics)
{
    // A null pointer is ignored, so shared() keeps returning the metrics installed before.
    if (!metrics)
        return;
    auto installed = kovaline::sharedInstance<InstalledMetrics>();
    std::lock_guard lock(installed->mutex);
    installed->metrics = std::move(metrics);
}
