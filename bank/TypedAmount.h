#pragma once

#include <cstdint>
#include <string>

namespace kovaline {

// How the data forms read the amount a user typed: a leading number after optional blanks and a
// sign, whatever follows it ignored; 0 when the text does not begin with one.
//
//     TypedAmount::decimal("15.5MB");   // 15.5
//     TypedAmount::cutDecimal("15.5");  // 15
class TypedAmount {
public:
    // The leading decimal number; a value too large to hold, or not finite, reads as 0.
    static double decimal(const std::string& text);
    // The leading decimal number cut to a whole one, stopping at the 64-bit range's edges.
    static int64_t cutDecimal(const std::string& text);
};

}
