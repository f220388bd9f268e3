#pragma once

#include <string>

// Universally unique identifiers (random, version 4).
class NSUUID {
public:
    // A new identifier in its 36-character form: upper-case hexadecimal groups of 8, 4, 4, 4
    // and 12 digits joined by "-".
    static std::string UUIDString();
};
