#pragma once

#include <optional>
#include <string>

namespace kovaline {

// A subscriber registered with the stand-in service. Credentials are kept as the lower-case MD5
// digests that requests carry.
struct Subscriber {
    std::string phone;
    std::string passwordDigest;
    std::optional<std::string> tradePasswordDigest;
    std::optional<std::string> gestureDigest;
    std::string nickname;
    std::string prdInstId;
    std::string userId;
    // A path relative to the service base address.
    std::string headImage;
    bool autotrans = true;
    bool prepaid = true;
    bool locked = false;
};

}
