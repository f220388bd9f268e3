#pragma once

#include "service/lib/ServiceReply.h"
#include "service/lib/ServiceRequest.h"

#include <functional>
#include <string>
#include <vector>

namespace kovaline {

class ServiceState;

// One endpoint of the stand-in service: its name, the fields its token covers in their order
// ("time" last; empty for an endpoint without a token) and the handler that answers it. The
// handler runs with the state locked.
struct Endpoint {
    using Handler = std::function<ServiceReply(ServiceState&, const ServiceRequest&)>;

    std::string name;
    std::vector<std::string> tokenOrder;
    Handler handler;
};

}
