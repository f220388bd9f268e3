#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>

// An object in the responder chain: views and controllers. One responder at a time is the
// first responder (the text field being edited).
class UIResponder : public NSObject {
public:
    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    static std::shared_ptr<UIResponder> currentFirstResponder();

protected:
    // The first responder changes only through becomeFirstResponder and resignFirstResponder.
    static void setCurrentFirstResponder(const std::shared_ptr<UIResponder>& responder);
};
