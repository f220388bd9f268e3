/*
 * Keeps one process-wide list of reset callbacks, which sharedInstance<T> adds to once per type;
 * resetAll copies the list under the lock and runs the copy unlocked, so a reset may itself
 * register.
 */
#include "platform/foundation/SharedInstances.h"

#include <vector>

namespace kovaline {
namespace {

std::mutex registryMutex;

std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> all;
    return all;
}

}

void SharedInstances::registerReset(std::function<void()> reset)
{
    std::lock_guard lock(registryMutex);
    resets().push_back(std::move(reset));
}

void SharedInstances::resetAll()
{
    std::vector<std::function<void()>> all;
    {
        std::lock_guard lock(registryMutex);
        all = resets();
    }
    for (auto& reset : all)
        reset();
}

}
