#pragma once

#include <cstdint>

namespace kovaline {

// Counts the changes of the device's time zone and locale, so that a text made from them (a
// local time) can be kept until either changes:
//
//     if (made.version != LocalTimeSettings::version()) made = remake();
class LocalTimeSettings {
public:
    static uint64_t version();
    // Called by the time zone and the locale whenever the device's setting changes or is reset.
    static void changed();
};

}
