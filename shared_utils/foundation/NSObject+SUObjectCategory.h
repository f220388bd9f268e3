#pragma once

#include "platform/foundation/NSObject.h"

#include <any>

// One spare slot on every object, in which screens hang a model object or an index on a cell,
// a button or an alert. The slot holds its value strongly.
namespace SUObjectCategory {

// An empty value clears the slot.
void setDumpObject(NSObject& object, std::any value);
// Empty when never set.
std::any dumpObject(const NSObject& object);

}
