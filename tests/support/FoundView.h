#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace kovaline {

// A view a screen test looked for on screen, with the identifier it was looked for by: empty when
// the screen has none. It reads as a shared pointer. Reaching through an empty one fails the test
// with the identifier and ends it by an exception, which GoogleTest catches for that test alone,
// so that one missing view never takes the whole binary down with it.
//
//     EXPECT_FALSE(screen_.find("lblError"));              // absence is a plain check
//     EXPECT_EQ(screen_.find<UILabel>("lblTitle")->text(), "登录");   // fails, names #lblTitle
template <class View>
class FoundView {
public:
    FoundView(std::shared_ptr<View> view, std::string identifier)
        : view_(std::move(view))
        , identifier_(std::move(identifier))
    {
    }

    View& operator*() const
    {
        if (!view_)
            missing();
        return *view_;
    }
    View* operator->() const { return &**this; }
    View* get() const { return view_.get(); }
    explicit operator bool() const { return view_ != nullptr; }

    template <class Base>
        requires std::convertible_to<View*, Base*>
    operator std::shared_ptr<Base>() const
    {
        return view_;
    }

    friend bool operator==(const FoundView& found, std::nullptr_t) { return found.view_ == nullptr; }
    template <class Other>
    friend bool operator==(const FoundView& found, const std::shared_ptr<Other>& other)
    {
        return found.view_ == other;
    }
    friend void PrintTo(const FoundView& found, std::ostream* out)
    {
        *out << "#" << found.identifier_ << (found.view_ ? " on screen" : " missing");
    }

private:
    // Thrown out of the test that reached through a missing view.
    struct Missing : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    [[noreturn]] void missing() const
    {
        const std::string message = "no view #" + identifier_ + " of the type asked for on screen";
        ADD_FAILURE() << message;
        throw Missing(message);
    }

    std::shared_ptr<View> view_;
    std::string identifier_;
};

}
