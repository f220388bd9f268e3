#pragma once

#include "platform/corelocation/CLLocation.h"
#include "platform/foundation/NSError.h"

#include <memory>

class SULocationService;

// Hears the outcome of a location fix; every call is optional.
class SULocationServiceDelegate {
public:
    virtual ~SULocationServiceDelegate() = default;
    virtual void locationServiceDidGetPlacemark(SULocationService&, const std::shared_ptr<CLPlacemark>&) { }
    virtual void locationServiceGetFailedWithError(SULocationService&, const NSError&) { }
};
