#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>

// The red-packet service: the periodic check for packets waiting for the user. The check itself
// comes with the red-packet screens; until then it asks nothing.
class ZAVRedService : public NSObject {
public:
    static std::shared_ptr<ZAVRedService> sharedService();

    void onCheckRedPaper();
};
