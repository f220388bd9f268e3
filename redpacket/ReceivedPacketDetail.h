#pragma once

#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRushResult.h"

#include <memory>

namespace kovaline {

// What the grab flows hand to the received-packet detail screen they push: the packet first,
// then either the grab's result or the expired mark.
class ReceivedPacketDetail {
public:
    virtual ~ReceivedPacketDetail() = default;
    virtual void setRedPaper(std::shared_ptr<ZAVRedPaper> redPaper) = 0;
    virtual void setRushResult(std::shared_ptr<ZAVRushResult> rushResult) = 0;
    virtual void setIsExpired(bool isExpired) = 0;
};

// What the check service asks of the red-packet screen it pushes: the tab to show.
class PacketTabsScreen {
public:
    virtual ~PacketTabsScreen() = default;
    virtual void setStartTabIndex(long index) = 0;
};

}
