#pragma once

#include <cstdint>
#include <string>

// The text a state view shows in one pull state.
class SUPullStateString {
public:
    explicit SUPullStateString(std::int32_t state) : state_(state) { }

    std::int32_t state() const { return state_; }
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

private:
    std::int32_t state_;
    std::string text_;
};
