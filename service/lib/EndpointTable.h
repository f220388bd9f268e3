#pragma once

#include "service/lib/Endpoint.h"

#include <map>
#include <string>

namespace kovaline {

// The endpoints the stand-in service answers, by name.
class EndpointTable {
public:
    // The table of every endpoint the service knows.
    static EndpointTable standard();

    void add(Endpoint endpoint);
    const Endpoint* find(const std::string& name) const;

    // Whether the request's "token" is the MD5 of its values in the endpoint's token order.
    static bool tokenMatches(const Endpoint& endpoint, const ServiceRequest& request);

private:
    std::map<std::string, Endpoint> endpoints_;
};

}
