#include "core/api/ApiSession.h"

#include "platform/foundation/SharedInstances.h"

namespace kovaline {
namespace {

// The session before the session store handed itself in: nobody logged in, nothing known.
class NoSession : public ApiSession {
public:
    const std::shared_ptr<ZAVLoginInfo>& user() const override { return noUser_; }
    std::string deviceId() override { return {}; }
    std::shared_ptr<ZAVLoginInfo> imsiUser() const override { return nullptr; }
    void setImsiUser(std::shared_ptr<ZAVLoginInfo>) override { }
    bool hasGesture() const override { return false; }
    void setHasGesture(bool) override { }
    const std::shared_ptr<ZAVFlowBank>& userBank() const override { return noBank_; }

private:
    std::shared_ptr<ZAVLoginInfo> noUser_;
    std::shared_ptr<ZAVFlowBank> noBank_;
};

// Kept with the shared instances, so that their reset also forgets the provider.
struct Providing {
    ApiSession::Provider provider;
};

}

void ApiSession::setProvider(Provider provider)
{
    sharedInstance<Providing>()->provider = std::move(provider);
}

std::shared_ptr<ApiSession> ApiSession::current()
{
    const auto& provider = sharedInstance<Providing>()->provider;
    if (auto session = provider ? provider() : nullptr)
        return session;
    // Stateless, so one serves every caller, and what it answers by reference outlives the call.
    static const auto none = std::make_shared<NoSession>();
    return none;
}

}
