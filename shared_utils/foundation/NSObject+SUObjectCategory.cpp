/*
 * Gives each object one spare value, kept as an associated object: setting stores the value
 * wrapped in a shared std::any, and reading copies that value out.
 */
#include "shared_utils/foundation/NSObject+SUObjectCategory.h"

namespace SUObjectCategory {
namespace {

// The slot is identified by this variable's address; its value is never used.
const char dumpObjectKey = 0;

}

void setDumpObject(NSObject& object, std::any value)
{
    object.setAssociatedObject(&dumpObjectKey, value.has_value() ? std::make_shared<std::any>(std::move(value)) : nullptr);
}

std::any dumpObject(const NSObject& object)
{
    const auto slot = object.associated<std::any>(&dumpObjectKey);
    return slot ? *slot : std::any();
}

}
