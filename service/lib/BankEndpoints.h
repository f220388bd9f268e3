#pragma once

#include "service/lib/EndpointTable.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace kovaline {

struct Subscriber;

// The endpoints of the data bank, usable data and giving: get_flowbank, get_flowaccount,
// flowtobank, flow_extraction, flow_give and get_flow_records.
class BankEndpoints {
public:
    static void addTo(EndpointTable& table);

    // The page of `items` that a request's "page_number" (from 1) and "page_count" ask for; none
    // when either is not a positive number.
    static std::optional<nlohmann::json> page(const nlohmann::json& items, const ServiceRequest& request);
    // Whether the trade password digest a request carries is the subscriber's.
    static bool tradePasswordMatches(const Subscriber& subscriber, const std::string& digest);
};

}
