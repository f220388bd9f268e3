/*
 * Tickets count up from one. Only the latest ticket clears inFlight_, so a stale reply neither
 * counts nor lets more() proceed.
 */
#include "shared_utils/foundation/PageRequests.h"

namespace kovaline {

PageRequests::Ticket PageRequests::refresh()
{
    inFlight_ = true;
    return ++latest_;
}

std::optional<PageRequests::Ticket> PageRequests::more()
{
    if (inFlight_)
        return std::nullopt;
    return refresh();
}

bool PageRequests::answered(Ticket ticket)
{
    if (ticket != latest_)
        return false;
    inFlight_ = false;
    return true;
}

}
