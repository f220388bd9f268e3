#pragma once

#include <cstdint>

class SURadioView;

// Told when a tap turns a radio on.
class SURadioViewDelegate {
public:
    virtual ~SURadioViewDelegate() = default;
    virtual void suRadioViewDidChangeValue(SURadioView&, std::int64_t) { }
};
