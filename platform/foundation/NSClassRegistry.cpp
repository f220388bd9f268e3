/*
 * Maps class names to maker functions in one mutex-guarded table kept among the shared instances.
 * Registering a name again replaces its maker. newInstance copies the maker under the lock and
 * calls it after releasing it, so a maker may itself register or create classes without
 * deadlocking.
 */
#include "platform/foundation/NSClassRegistry.h"

#include "platform/foundation/SharedInstances.h"

#include <map>
#include <mutex>

namespace kovaline {
namespace {

struct ClassTable {
    std::mutex mutex;
    std::map<std::string, NSClassRegistry::Maker> makers;
};

}

void NSClassRegistry::registerClass(const std::string& name, Maker maker)
{
    auto table = sharedInstance<ClassTable>();
    std::lock_guard lock(table->mutex);
    table->makers[name] = std::move(maker);
}

bool NSClassRegistry::classExists(const std::string& name)
{
    auto table = sharedInstance<ClassTable>();
    std::lock_guard lock(table->mutex);
    return table->makers.contains(name);
}

std::shared_ptr<NSObject> NSClassRegistry::newInstance(const std::string& name)
{
    Maker maker;
    {
        auto table = sharedInstance<ClassTable>();
        std::lock_guard lock(table->mutex);
        auto found = table->makers.find(name);
        if (found == table->makers.end())
            return nullptr;
        maker = found->second;
    }
    return maker();
}

}
