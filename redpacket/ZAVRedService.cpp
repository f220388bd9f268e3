#include "redpacket/ZAVRedService.h"

#include "platform/foundation/SharedInstances.h"

std::shared_ptr<ZAVRedService> ZAVRedService::sharedService()
{
    return kovaline::sharedInstance<ZAVRedService>();
}

void ZAVRedService::onCheckRedPaper()
{
}
