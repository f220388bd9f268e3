#pragma once

#include "platform/foundation/NSObject.h"

#include <functional>
#include <memory>
#include <string>

namespace kovaline {

// The classes that can be found by name, as the runtime finds a class from its name: each is
// registered with the way its instances are made.
//
//   NSClassRegistry::registerClass("MailNavigationBar", [] { return UIView::create<MailNavigationBar>(); });
//   auto bar = NSClassRegistry::newInstance("MailNavigationBar");   // nullptr: no such class
class NSClassRegistry {
public:
    using Maker = std::function<std::shared_ptr<NSObject>()>;

    static void registerClass(const std::string& name, Maker maker);
    static bool classExists(const std::string& name);
    // A new instance of the class of that name; nullptr when there is no such class.
    static std::shared_ptr<NSObject> newInstance(const std::string& name);
};

}
