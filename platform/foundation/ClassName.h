#pragma once

#include <string>
#include <typeinfo>

namespace kovaline {

// The runtime name of a type without namespaces, as NSObject::className reports it.
std::string classNameOf(const std::type_info& type);

template <class T>
std::string classNameOf()
{
    return classNameOf(typeid(T));
}

}
