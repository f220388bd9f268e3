#pragma once

#include "platform/foundation/NSObject.h"

#include <functional>
#include <memory>
#include <vector>

class UIView;
class UITapGestureRecognizer;

// Decides whether a tap recogniser receives a touch; every call is optional.
class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldReceiveTouch(UITapGestureRecognizer&) { return true; }
};

// Recognises a tap on the view it is added to and sends its action to a weakly held target.
// The recogniser stays with its view (in the view's associated objects):
//
//   auto tap = UITapGestureRecognizer::create(self, &Wizard::onClickView);
//   UITapGestureRecognizer::addToView(scrollView, tap);
//
// A finger's tap reaches them through the window's touch delivery.
class UITapGestureRecognizer : public NSObject {
public:
    // The action is a member of T taking the recogniser, or a function taking T and the recogniser.
    template <class T, class Action>
    static std::shared_ptr<UITapGestureRecognizer> create(const std::shared_ptr<T>& target, Action action)
    {
        auto recognizer = std::make_shared<UITapGestureRecognizer>();
        recognizer->target_ = target;
        recognizer->action_ = [action](NSObject& object, UITapGestureRecognizer& sender) {
            std::invoke(action, static_cast<T&>(object), sender);
        };
        return recognizer;
    }

    static void addToView(const std::shared_ptr<UIView>& view, const std::shared_ptr<UITapGestureRecognizer>& recognizer);
    static std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizersOfView(const UIView& view);
    // Whether any recogniser of the view would receive a touch now (its delegate agrees).
    static bool acceptsTouch(const UIView& view);
    // A tap on the view: each of its recognisers that receives the touch sends its action.
    // False when none did.
    static bool tapView(const UIView& view);

    std::shared_ptr<UIView> view() const { return view_.lock(); }
    std::weak_ptr<UIGestureRecognizerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIGestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The recogniser's part of a tap: asks the delegate, then sends the action.
    bool recognizeTap();
    bool shouldReceiveTouch();

private:
    std::weak_ptr<NSObject> target_;
    std::function<void(NSObject&, UITapGestureRecognizer&)> action_;
    std::weak_ptr<UIView> view_;
    std::weak_ptr<UIGestureRecognizerDelegate> delegate_;
};
