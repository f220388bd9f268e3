/*
 * Holds one registered check and its service name in a shared instance. setCheck replaces both,
 * and run calls the check only when one is set, so it does nothing before registration.
 */
#include "core/session/RedPacketCheck.h"

#include "platform/foundation/SharedInstances.h"

namespace kovaline {
namespace {

struct Registered {
    std::string serviceName;
    std::function<void()> check;
};

}

void RedPacketCheck::setCheck(std::string serviceName, std::function<void()> check)
{
    auto registered = sharedInstance<Registered>();
    registered->serviceName = std::move(serviceName);
    registered->check = std::move(check);
}

std::string RedPacketCheck::serviceName()
{
    return sharedInstance<Registered>()->serviceName;
}

void RedPacketCheck::run()
{
    auto check = sharedInstance<Registered>()->check;
    if (check)
        check();
}

}
