#pragma once

#include <functional>
#include <string>

namespace kovaline {

// How the core starts a red-packet check, which the red-packet screens own: the composition root
// registers their check; until then a check does nothing.
//
//     RedPacketCheck::setCheck("ZAVRedService", [] { ZAVRedService::sharedService()->onCheckRedPaper(); });
class RedPacketCheck {
public:
    static void setCheck(std::string serviceName, std::function<void()> check);
    // The name of the service that checks, for log lines; empty when none is registered.
    static std::string serviceName();
    static void run();
};

}
