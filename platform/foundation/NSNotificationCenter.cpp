/*
 * Keeps registrations in a vector, each with an id, the observer's raw address, a weak reference
 * to it, the name and a shared callback. Posting drops registrations whose observer is gone,
 * copies the matching ones under the mutex, then calls them with the mutex released, rechecking
 * each one first. The raw address lets removeObserver match an observer even from its destructor,
 * when its weak reference has already expired.
 */
#include "platform/foundation/NSNotificationCenter.h"

#include "platform/foundation/SharedInstances.h"

#include <algorithm>

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::defaultCenter()
{
    return kovaline::sharedInstance<NSNotificationCenter>();
}

void NSNotificationCenter::addObserver(const std::shared_ptr<NSObject>& observer, const std::string& name,
    Callback callback)
{
    // A null observer or an empty callback registers nothing.
    if (!observer || !callback)
        return;
    std::lock_guard lock(mutex_);
    // The callback sits behind a shared pointer, so the copies taken for a post share it instead
    // of copying the function.
    registrations_.push_back(
        {nextId_++, observer.get(), observer, name, std::make_shared<Callback>(std::move(callback))});
}

void NSNotificationCenter::removeObserver(const NSObject* observer)
{
    std::lock_guard lock(mutex_);
    std::erase_if(registrations_, [&](const Registration& entry) { return entry.observer == observer; });
}

void NSNotificationCenter::removeObserver(const NSObject* observer, const std::string& name)
{
    std::lock_guard lock(mutex_);
    std::erase_if(registrations_,
        [&](const Registration& entry) { return entry.observer == observer && entry.name == name; });
}

bool NSNotificationCenter::isRegistered(uint64_t id) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(registrations_.begin(), registrations_.end(),
        [&](const Registration& entry) { return entry.id == id; });
}

void NSNotificationCenter::postNotificationName(const std::string& name, std::shared_ptr<NSObject> object,
    nlohmann::json userInfo)
{
    std::vector<Registration> receivers;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(registrations_, [](const Registration& entry) { return entry.weakObserver.expired(); });
        std::copy_if(registrations_.begin(), registrations_.end(), std::back_inserter(receivers),
            [&](const Registration& entry) { return entry.name == name; });
    }
    const NSNotification notification(name, std::move(object), std::move(userInfo));
    // Callbacks run with the mutex released, so they may add or remove observers; one added during
    // a post does not hear that post.
    for (const Registration& receiver : receivers) {
        // An observer removed by an earlier receiver of this very post no longer hears it.
        const auto observer = receiver.weakObserver.lock();
        if (observer && isRegistered(receiver.id))
            (*receiver.callback)(notification);
    }
}
