#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>
#include <string>

// One block registered on a control: the operation made for it and the events it answers.
class HCSBlockAction : public NSObject {
public:
    static std::shared_ptr<HCSBlockAction> actionWithSelector(std::string selector, unsigned controlEvents);

    const std::string& selector() const { return selector_; }
    unsigned controlEvents() const { return controlEvents_; }

private:
    std::string selector_;
    unsigned controlEvents_ = 0;
};
