#pragma once

#include "core/model/ZAVRushResult.h"
#include "redpacket/PacketDetail.h"

#include <memory>

namespace kovaline {

// What the grab flows hand to the received-packet detail screen they push: the packet first,
// then either the grab's result or the expired mark.
class ReceivedPacketDetail : public PacketDetail {
public:
    virtual void setRushResult(std::shared_ptr<ZAVRushResult> rushResult) = 0;
    virtual void setIsExpired(bool isExpired) = 0;
};

// What the check service asks of the red-packet screen it pushes: the tab to show.
class PacketTabsScreen {
public:
    // The screen's tabs: the make form, the packets received and the packets sent.
    static constexpr long kFormTab = 0;
    static constexpr long kReceivedTab = 1;
    static constexpr long kSentTab = 2;

    virtual ~PacketTabsScreen() = default;
    virtual void setStartTabIndex(long index) = 0;
};

}
