/*
 * Holds the endpoints by name, filled by each endpoint group's addTo, and checks a request's token
 * by joining the values its endpoint lists and comparing the MD5 of the result.
 */
#include "service/lib/EndpointTable.h"

#include "service/lib/AccountEndpoints.h"
#include "service/lib/BankEndpoints.h"
#include "service/lib/ProfileEndpoints.h"
#include "service/lib/RedPacketEndpoints.h"
#include "service/lib/ServiceDigest.h"

namespace kovaline {

EndpointTable EndpointTable::standard()
{
    EndpointTable table;
    AccountEndpoints::addTo(table);
    ProfileEndpoints::addTo(table);
    BankEndpoints::addTo(table);
    RedPacketEndpoints::addTo(table);
    return table;
}

void EndpointTable::add(Endpoint endpoint)
{
    // The name is copied first because the endpoint is moved in the same call; insert_or_assign
    // lets a later endpoint of the same name replace the earlier one.
    auto name = endpoint.name;
    endpoints_.insert_or_assign(std::move(name), std::move(endpoint));
}

const Endpoint* EndpointTable::find(const std::string& name) const
{
    auto found = endpoints_.find(name);
    return found == endpoints_.end() ? nullptr : &found->second;
}

bool EndpointTable::tokenMatches(const Endpoint& endpoint, const ServiceRequest& request)
{
    if (endpoint.tokenOrder.empty())
        return true;
    // Values join with no separator: with order "phone", "time" and values "123" and "9", the
    // digest is taken of "1239"; a missing field fails the check.
    std::string joined;
    for (const auto& name : endpoint.tokenOrder) {
        auto found = request.fields.find(name);
        if (found == request.fields.end())
            return false;
        joined += found->second;
    }
    return request.field("token") == ServiceDigest::md5(joined);
}

}
