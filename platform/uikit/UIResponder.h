#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>

class UITouch;

// An object in the responder chain: views and controllers. One responder at a time is the
// first responder (the text field being edited). A touch goes to the view it landed on; a
// responder that does not handle touches passes them to its next responder.
class UIResponder : public NSObject {
public:
    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    static std::shared_ptr<UIResponder> currentFirstResponder();

    // Touch tracking, phase by phase. Past the end of the chain a touch counts as not handled.
    virtual void touchesBegan(const UITouch& touch);
    virtual void touchesMoved(const UITouch& touch);
    virtual void touchesEnded(const UITouch& touch);
    virtual void touchesCancelled(const UITouch& touch);

protected:
    // The first responder changes only through becomeFirstResponder and resignFirstResponder.
    static void setCurrentFirstResponder(const std::shared_ptr<UIResponder>& responder);
};
