/*
 * Gives the process one shared info center and reads or replaces its whole info map under a mutex;
 * the getter returns the optional map by value, so callers get their own copy of the map.
 */
#include "platform/audio/MPNowPlayingInfoCenter.h"

#include "platform/foundation/SharedInstances.h"

std::shared_ptr<MPNowPlayingInfoCenter> MPNowPlayingInfoCenter::defaultCenter()
{
    return kovaline::sharedInstance<MPNowPlayingInfoCenter>();
}

std::optional<MPNowPlayingInfo> MPNowPlayingInfoCenter::nowPlayingInfo() const
{
    std::lock_guard lock(mutex_);
    return info_;
}

void MPNowPlayingInfoCenter::setNowPlayingInfo(std::optional<MPNowPlayingInfo> info)
{
    std::lock_guard lock(mutex_);
    info_ = std::move(info);
}
