/*
 * Hands out the shared coin random source, whose engine is seeded from std::random_device.
 */
#include "redpacket/CoinRandom.h"

#include "platform/foundation/SharedInstances.h"

namespace kovaline {

std::shared_ptr<CoinRandom> CoinRandom::shared()
{
    return sharedInstance<CoinRandom>();
}

CoinRandom::CoinRandom()
    : engine_(std::random_device {}())
{
}

}
