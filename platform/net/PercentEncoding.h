#pragma once

#include <string>
#include <string_view>

namespace kovaline {

// Percent-encoding of form fields and address path segments. Letters, digits and "-._~" stay
// as they are; every other byte of the UTF-8 text becomes %XX (upper-case hexadecimal).
class PercentEncoding {
public:
    // A form value; a form name also keeps "[", "]" and ".".
    static std::string formValue(std::string_view text);
    static std::string formName(std::string_view text);
    // One segment of an address path, so that "/" and "?" inside a value cannot change the address.
    static std::string pathSegment(std::string_view text);
};

}
