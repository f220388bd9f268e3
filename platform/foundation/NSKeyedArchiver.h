#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

// Writes a keyed archive (a JSON text) of a plain value, of one object that adopts NSCoding,
// or of a list of such objects. NSKeyedUnarchiver reads it back.
class NSKeyedArchiver {
public:
    static std::string archivedDataWithRootObject(const nlohmann::json& value);
    // Empty when the object is missing or does not adopt NSCoding.
    static std::string archivedDataWithRootObject(const std::shared_ptr<NSObject>& object);
    template <class T>
    static std::string archivedDataWithRootObject(const std::vector<std::shared_ptr<T>>& objects)
    {
        return archivedObjects(std::vector<std::shared_ptr<NSObject>>(objects.begin(), objects.end()));
    }

private:
    static std::string archivedObjects(const std::vector<std::shared_ptr<NSObject>>& objects);
};
