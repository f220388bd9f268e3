#include "core/model/ZAVFlow.h"

#include "shared_utils/foundation/SUStringUtils.h"

namespace {

constexpr double kUnitFactor = 1024.0;

}

ZAVFlow ZAVFlow::getFlowWithKFlow(double kFlow)
{
    return ZAVFlow(kFlow);
}

ZAVFlow::ZAVFlow(double kFlow)
    : flow_(kFlow)
{
    checkFlow();
}

// Scales up at most twice: amounts of 1024 GB and more stay in GB, negative ones in KB.
void ZAVFlow::checkFlow()
{
    if (flow_ / kUnitFactor < 1.0)
        return;
    flow_ /= kUnitFactor;
    unit_ = "MB";
    if (flow_ / kUnitFactor < 1.0)
        return;
    flow_ /= kUnitFactor;
    unit_ = "GB";
}

std::string ZAVFlow::description() const
{
    return SUStringUtils::getDoubleStringWithoutMeaninglessZero(flow_) + unit_;
}
