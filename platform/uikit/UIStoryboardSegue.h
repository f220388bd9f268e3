#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>
#include <string>

class UIViewController;

// A transition from one scene to another, prepared by the source and then performed.
class UIStoryboardSegue : public NSObject {
public:
    enum class Kind { Push, Modal };

    UIStoryboardSegue(std::string identifier, std::shared_ptr<UIViewController> source,
        std::shared_ptr<UIViewController> destination, Kind kind);

    const std::string& identifier() const { return identifier_; }
    const std::shared_ptr<UIViewController>& sourceViewController() const { return source_; }
    const std::shared_ptr<UIViewController>& destinationViewController() const { return destination_; }
    Kind kind() const { return kind_; }

    // Push onto the source's navigation controller, or present modally from the source.
    void perform();

private:
    std::string identifier_;
    std::shared_ptr<UIViewController> source_;
    std::shared_ptr<UIViewController> destination_;
    Kind kind_;
};
