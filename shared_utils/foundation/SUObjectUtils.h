#pragma once

#include "platform/foundation/NSRunLoop.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Calls sent to an object now or queued on the main thread. The selector is a member
// function (`&ZAVBankView::didFinishAnimation`) or any callable taking the object first; the
// arguments follow in order. A missing object or a null selector makes every call do nothing.
//
//   SUObjectUtils::objOnMainThread(delegate, &BankViewDelegate::didFinishAnimation);
class SUObjectUtils {
public:
    // Queues the call on the main run loop and returns at once, also on the main thread. The
    // queued call holds the object and the arguments until it has run.
    template <class T, class Selector, class... Arguments>
    static void objOnMainThread(const std::shared_ptr<T>& object, Selector selector, Arguments... arguments)
    {
        static_assert(std::is_invocable_v<Selector&, T&, Arguments&...>, "the selector must take these arguments");
        if (!object || !answers(selector))
            return;
        NSRunLoop::mainRunLoop().post(
            [object, selector = std::move(selector), ... arguments = std::move(arguments)]() mutable {
                std::invoke(selector, *object, arguments...);
            });
    }

    // Sends the call at once. An operation that returns an object gives it back (nothing when
    // the call was not made); one that returns nothing gives nothing.
    template <class T, class Selector, class... Arguments>
    static auto objMsg(const std::shared_ptr<T>& object, Selector selector, Arguments&&... arguments)
    {
        using Result = std::invoke_result_t<Selector&, T&, Arguments&&...>;
        static_assert(std::is_void_v<Result> || std::is_default_constructible_v<Result>,
            "a synchronous call returns an object or nothing");
        if constexpr (std::is_void_v<Result>) {
            if (object && answers(selector))
                std::invoke(selector, *object, std::forward<Arguments>(arguments)...);
        } else {
            if (!object || !answers(selector))
                return Result{};
            return std::invoke(selector, *object, std::forward<Arguments>(arguments)...);
        }
    }

    // The same as objMsg.
    template <class T, class Selector, class... Arguments>
    static auto obj(const std::shared_ptr<T>& object, Selector selector, Arguments&&... arguments)
    {
        return objMsg(object, std::move(selector), std::forward<Arguments>(arguments)...);
    }

private:
    template <class Selector>
    static bool answers(const Selector& selector)
    {
        if constexpr (std::is_member_pointer_v<Selector> || std::is_pointer_v<Selector>)
            return selector != nullptr;
        else if constexpr (std::is_constructible_v<bool, const Selector&>)
            return static_cast<bool>(selector);
        else
            return true;
    }
};
