#pragma once

#include "platform/foundation/NSObject.h"

// Whether an object is prepared for block actions (UIControl+Blocks).
namespace Blocks_Private {

// True only for a control that runs as its derived block class.
bool Blocks_supportsBlocks(const NSObject& object);

}
