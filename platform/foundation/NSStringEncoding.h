#pragma once

#include <cstdint>

// The numbers by which the platform names text encodings.
using NSStringEncoding = uint64_t;

inline constexpr NSStringEncoding NSASCIIStringEncoding = 1;
inline constexpr NSStringEncoding NSUTF8StringEncoding = 4;
// UTF-16 in the machine's byte order.
inline constexpr NSStringEncoding NSUnicodeStringEncoding = 10;
