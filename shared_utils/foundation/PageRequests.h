#pragma once

#include <cstdint>
#include <optional>

namespace kovaline {

// The requests of one paged list: at most one in flight, and only the reply of the latest one
// counts, so that a load-more never asks for a page twice and a reply asked for before the
// list's latest refresh lands in no list. A list keeps one and asks it before each request.
//
//     auto ticket = requests_.refresh();              // a refresh always goes
//     auto ticket = requests_.more();                 // none while a request is in flight
//     ...
//     if (!requests_.answered(ticket)) return;        // in the reply: a stale one is dropped
class PageRequests {
public:
    using Ticket = uint64_t;

    // A refresh starts: the reply of any request under way is stale from now on.
    Ticket refresh();
    // A next page starts; none while a request of the list is in flight.
    std::optional<Ticket> more();
    // A reply came: whether it answers the list's latest request, which is in flight no more.
    bool answered(Ticket ticket);

private:
    Ticket latest_ = 0;
    bool inFlight_ = false;
};

}
