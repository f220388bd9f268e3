#pragma once

#include "platform/automation/Screen.h"
#include "tests/support/FoundView.h"

#include <string>

namespace kovaline {

// The automation driver as screen tests use it: what `find` finds comes as a FoundView, which
// fails the test with the identifier when the test reaches through a view that is not on screen.
class TestScreen : public Screen {
public:
    FoundView<UIView> find(const std::string& target) const { return { Screen::find(target), target }; }
    template <class T>
    FoundView<T> find(const std::string& target) const
    {
        return { Screen::find<T>(target), target };
    }
};

}
