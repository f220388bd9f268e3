#pragma once

#include "service/lib/EndpointTable.h"

#include <cstddef>

namespace kovaline {

// The endpoints of red packets and friends: make_redpaper, send_redpaper, get_red_packet,
// rush_red_paper, get_redpaper_records, get_redpaper_detials, acknowledge and get_user_list.
class RedPacketEndpoints {
public:
    // The longest packet message or thank-you text kept, in characters (UTF-16 units, as the
    // application counts them).
    static constexpr std::size_t kMaxTextLength = 200;

    static void addTo(EndpointTable& table);
};

}
