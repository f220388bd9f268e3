/*
 * Turns a type's mangled runtime name into its readable name and drops everything up to the last
 * "::".
 */
#include "platform/foundation/ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace kovaline {

std::string classNameOf(const std::type_info& type)
{
    const char* mangled = type.name();
    int status = 0;
    // The ABI call allocates the demangled buffer with malloc, and it is freed here; when
    // demangling fails, the mangled name is used. For kovaline::AesGcm the result is "AesGcm".
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    auto lastScope = name.rfind("::");
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

}
