#pragma once

#include "platform/foundation/NSObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A weakly held target with an operation to send it, now, on the main thread or on a
// background thread. Once the target has gone, or when it does not answer the operation,
// every execute does nothing.
//
//   auto action = SUTargetObject::instanceWithTarget(controller,
//       SUTargetObject::selector("onTap", &MyController::onTap));
//   action->executeWithObject(button);
class SUTargetObject : public NSObject {
public:
    using Arguments = std::vector<std::shared_ptr<NSObject>>;

    // The operation: its name, by which targets compare, and the call, which does nothing when
    // the target is not of the operation's class or is sent fewer arguments than the operation
    // takes. Arguments past those it takes are left out, as a message with more arguments than
    // its method takes reaches it on the platform.
    struct Selector {
        std::string name;
        std::function<void(NSObject& target, const Arguments& arguments)> send;
    };

    // An operation of class T taking shared pointers to objects.
    template <class T, class... Parameters>
    static Selector selector(std::string name, void (T::*method)(Parameters...))
    {
        return {std::move(name), [method](NSObject& target, const Arguments& arguments) {
                    auto* receiver = dynamic_cast<T*>(&target);
                    if (receiver && method && arguments.size() >= sizeof...(Parameters))
                        sendTyped<T, Parameters...>(*receiver, method, arguments, std::index_sequence_for<Parameters...>());
                }};
    }

    static std::shared_ptr<SUTargetObject> instanceWithTarget(const std::shared_ptr<NSObject>& target, Selector selector);
    SUTargetObject(const std::shared_ptr<NSObject>& target, Selector selector);

    std::shared_ptr<NSObject> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<NSObject>& target) { target_ = target; }
    const Selector& selector() const { return selector_; }
    void setSelector(Selector selector) { selector_ = std::move(selector); }

    // Same instance, or the same target object (or both gone) with a selector of equal name.
    bool isEqual(const std::shared_ptr<NSObject>& other) const;
    std::size_t hash() const;

    void execute() const;
    void executeWithObject(const std::shared_ptr<NSObject>& object) const;
    void executeWithObject(const std::shared_ptr<NSObject>& first, const std::shared_ptr<NSObject>& second) const;

    void executeOnMainThread() const;
    // With `wait`, returns once the call has run (at once when already on the main thread).
    void executeOnMainThreadWaitUntilDone(bool wait) const;
    void executeOnMainThreadWithObject(const std::shared_ptr<NSObject>& object) const;
    void executeOnMainThreadWithObject(const std::shared_ptr<NSObject>& object, bool waitUntilDone) const;

    void executeInBackgroundThread() const;
    void executeInBackgroundThreadWithObject(const std::shared_ptr<NSObject>& object) const;

private:
    template <class T, class... Parameters, std::size_t... Index>
    static void sendTyped(T& receiver, void (T::*method)(Parameters...), const Arguments& arguments,
        std::index_sequence<Index...>)
    {
        (receiver.*method)(
            std::dynamic_pointer_cast<typename std::remove_cvref_t<Parameters>::element_type>(arguments[Index])...);
    }

    void sendNow(const Arguments& arguments) const;
    void sendOnMainThread(Arguments arguments, bool wait) const;
    void sendInBackground(Arguments arguments) const;

    std::weak_ptr<NSObject> target_;
    Selector selector_;
};
