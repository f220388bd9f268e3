#pragma once

#include <functional>
#include <memory>
#include <string>

class ZAVFlowBank;
class ZAVLoginInfo;

namespace kovaline {

// What the requests read of the session store and write back into it. The session store sits
// above the requests: it hands itself in through the provider, which the composition root sets
// (until then the requests see a session with nobody logged in and no device identifier).
//
//     ApiSession::setProvider([] { return ZAVContext::sharedContext(); });
//     auto user = ApiSession::current()->user();
class ApiSession {
public:
    using Provider = std::function<std::shared_ptr<ApiSession>()>;

    static void setProvider(Provider provider);
    // The session of the provider; never nil.
    static std::shared_ptr<ApiSession> current();

    virtual ~ApiSession() = default;

    // The logged-in user; nil when nobody is.
    virtual const std::shared_ptr<ZAVLoginInfo>& user() const = 0;
    // The device identifier sent to the service.
    virtual std::string deviceId() = 0;
    // The user the service knows this device by, and whether that user has a gesture pattern.
    virtual std::shared_ptr<ZAVLoginInfo> imsiUser() const = 0;
    virtual void setImsiUser(std::shared_ptr<ZAVLoginInfo> imsiUser) = 0;
    virtual bool hasGesture() const = 0;
    virtual void setHasGesture(bool hasGesture) = 0;
    // The last bank read of the logged-in user; nil before one.
    virtual const std::shared_ptr<ZAVFlowBank>& userBank() const = 0;
};

}
