#pragma once

#include "platform/foundation/NSCoder.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Reads what NSKeyedArchiver wrote. Objects are made by class name through the classes
// registered here. Data that is not an archive of the expected kind, or names a class nobody
// registered, gives nothing (with the reason in `error` when one is given); it never throws.
//
//   NSKeyedUnarchiver::registerClass<ZAVUser>();
//   auto users = NSKeyedUnarchiver::unarchiveArrayWithData(data);
class NSKeyedUnarchiver {
public:
    using Factory = std::function<std::shared_ptr<NSObject>(const NSCoder&)>;

    // T is an NSObject that adopts NSCoding and can be made without arguments.
    template <class T>
    static void registerClass()
    {
        registerClass(std::make_shared<T>()->className(), [](const NSCoder& coder) {
            auto object = std::make_shared<T>();
            object->initWithCoder(coder);
            return std::static_pointer_cast<NSObject>(object);
        });
    }
    static void registerClass(const std::string& className, Factory factory);

    static std::optional<nlohmann::json> unarchiveValueWithData(const std::string& data, NSError* error = nullptr);
    static std::shared_ptr<NSObject> unarchiveObjectWithData(const std::string& data, NSError* error = nullptr);
    static std::optional<std::vector<std::shared_ptr<NSObject>>> unarchiveArrayWithData(const std::string& data,
        NSError* error = nullptr);
};
