/*
 * Binds a weakly held target to a named operation and runs that operation on one of three paths.
 * Each execute variant packs its objects into an argument list and passes it to a sender. Each
 * sender first locks the target and does nothing when the target has gone or the selector has no
 * call. sendNow calls at once on the caller's thread, sendOnMainThread posts to the main run loop
 * and can block until the call has run, and sendInBackground hands the call to the global dispatch
 * queue. Equality and hash both use the target's address and the selector's name, so equal objects
 * hash alike.
 */
#include "shared_utils/foundation/SUTargetObject.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NSRunLoop.h"

#include <future>

std::shared_ptr<SUTargetObject> SUTargetObject::instanceWithTarget(const std::shared_ptr<NSObject>& target,
    Selector selector)
{
    return std::make_shared<SUTargetObject>(target, std::move(selector));
}

SUTargetObject::SUTargetObject(const std::shared_ptr<NSObject>& target, Selector selector)
    : target_(target), selector_(std::move(selector))
{
}

bool SUTargetObject::isEqual(const std::shared_ptr<NSObject>& other) const
{
    if (other.get() == this)
        return true;
    const auto* that = dynamic_cast<const SUTargetObject*>(other.get());
    // Two objects whose targets have both gone compare equal here, since two empty pointers are
    // equal.
    return that && target() == that->target() && selector_.name == that->selector_.name;
}

std::size_t SUTargetObject::hash() const
{
    // A gone target hashes as the null pointer, so the hash changes once the target expires, just
    // as equality does.
    return std::hash<const NSObject*>()(target().get()) + std::hash<std::string>()(selector_.name);
}

void SUTargetObject::execute() const
{
    sendNow({});
}

void SUTargetObject::executeWithObject(const std::shared_ptr<NSObject>& object) const
{
    sendNow({object});
}

void SUTargetObject::executeWithObject(const std::shared_ptr<NSObject>& first,
    const std::shared_ptr<NSObject>& second) const
{
    sendNow({first, second});
}

void SUTargetObject::executeOnMainThread() const
{
    sendOnMainThread({}, false);
}

void SUTargetObject::executeOnMainThreadWaitUntilDone(bool wait) const
{
    sendOnMainThread({}, wait);
}

void SUTargetObject::executeOnMainThreadWithObject(const std::shared_ptr<NSObject>& object) const
{
    sendOnMainThread({object}, false);
}

void SUTargetObject::executeOnMainThreadWithObject(const std::shared_ptr<NSObject>& object, bool waitUntilDone) const
{
    sendOnMainThread({object}, waitUntilDone);
}

void SUTargetObject::executeInBackgroundThread() const
{
    sendInBackground({});
}

void SUTargetObject::executeInBackgroundThreadWithObject(const std::shared_ptr<NSObject>& object) const
{
    sendInBackground({object});
}

void SUTargetObject::sendNow(const Arguments& arguments) const
{
    if (const auto receiver = target(); receiver && selector_.send)
        selector_.send(*receiver, arguments);
}

// The queued call holds the target, so it runs even if the last other owner lets go meanwhile.
void SUTargetObject::sendOnMainThread(Arguments arguments, bool wait) const
{
    const auto receiver = target();
    if (!receiver || !selector_.send)
        return;
    // Posting and then waiting on the main thread would block the very loop that must run the
    // call, so the call runs inline instead. Without wait, the call is posted even from the main
    // thread and runs later.
    if (wait && NSRunLoop::mainRunLoop().isMainThread()) {
        selector_.send(*receiver, arguments);
        return;
    }
    // The promise is shared with the posted task, which sets it after the call; when wait is false
    // nobody reads the future.
    auto done = std::make_shared<std::promise<void>>();
    const std::future<void> finished = done->get_future();
    // Copying the send function into the task keeps a later setSelector from changing a call that
    // is already queued.
    NSRunLoop::mainRunLoop().post([receiver, send = selector_.send, arguments = std::move(arguments), done] {
        send(*receiver, arguments);
        done->set_value();
    });
    if (wait)
        finished.wait();
}

void SUTargetObject::sendInBackground(Arguments arguments) const
{
    const auto receiver = target();
    if (!receiver || !selector_.send)
        return;
    // Background calls are never awaited; the captured receiver stays alive until the call has
    // run.
    DispatchQueue::global().async(
        [receiver, send = selector_.send, arguments = std::move(arguments)] { send(*receiver, arguments); });
}
