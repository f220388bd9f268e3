#pragma once

#include "platform/foundation/NSBundle.h"

#include <memory>

// The library's own resource bundle "SharedUtilsBundle" inside the main bundle, recognised
// once per run by the marker entry of its string table.
class SUInnerBundleUtils {
public:
    // The library bundle when it was recognised, otherwise the main bundle.
    static std::shared_ptr<NSBundle> sharedUtilsBundle();
};
