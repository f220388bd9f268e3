#include "platform/foundation/NSObject.h"

#include <cxxabi.h>
#include <typeinfo>

std::string NSObject::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    auto lastScope = name.rfind("::");
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

void NSObject::setAssociatedObject(const void* key, std::shared_ptr<void> value)
{
    std::lock_guard lock(associationsMutex_);
    if (value)
        associations_[key] = std::move(value);
    else
        associations_.erase(key);
}

std::shared_ptr<void> NSObject::associatedObject(const void* key) const
{
    std::lock_guard lock(associationsMutex_);
    auto found = associations_.find(key);
    return found == associations_.end() ? nullptr : found->second;
}
