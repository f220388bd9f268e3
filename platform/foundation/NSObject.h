#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

// Base of every object the platform and the application share: runtime class name and
// associated-object slots, under which categories attach state to objects they do not own.
class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    virtual ~NSObject() = default;

    // The class name without namespaces, as the runtime reports it.
    virtual std::string className() const;

    // Stores (or, with nullptr, clears) the value under a key private to the caller:
    // the address of a static in the code that attaches the state.
    void setAssociatedObject(const void* key, std::shared_ptr<void> value);
    std::shared_ptr<void> associatedObject(const void* key) const;

    template <class T>
    std::shared_ptr<T> associated(const void* key) const
    {
        return std::static_pointer_cast<T>(associatedObject(key));
    }

    // This object's own shared pointer as its class T, for handing itself to timers, targets
    // and callbacks: `button->addTarget(sharedAs<LoginViewController>(), ...)`.
    template <class T>
    std::shared_ptr<T> sharedAs()
    {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> sharedAs() const
    {
        return std::static_pointer_cast<const T>(shared_from_this());
    }
    // The same held weakly, for callbacks that must not keep the object alive:
    // `[weak = weakAs<SendToViewController>()] { if (auto self = weak.lock()) ... }`.
    template <class T>
    std::weak_ptr<T> weakAs()
    {
        return std::static_pointer_cast<T>(weak_from_this().lock());
    }

private:
    mutable std::mutex associationsMutex_;
    std::map<const void*, std::shared_ptr<void>> associations_;
};
