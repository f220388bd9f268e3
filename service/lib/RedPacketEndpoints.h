#pragma once

#include "service/lib/EndpointTable.h"

namespace kovaline {

// The endpoints of red packets and friends: make_redpaper, send_redpaper, get_red_packet,
// rush_red_paper, get_redpaper_records, get_redpaper_detials, acknowledge and get_user_list.
class RedPacketEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}
