#pragma once

#include <optional>
#include <string>

namespace kovaline {

// How the stand-in service reads and writes the plain values of the protocol.
class ServiceValues {
public:
    // The whole decimal number the text is; none for anything else.
    static std::optional<long long> number(const std::string& text);
    // "1" for yes, "0" for no.
    static const char* flagText(bool flag);
};

}
