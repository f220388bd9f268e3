#pragma once

#include "core/api/ApiSession.h"
#include "core/session/ContactAppender.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class AddBookWrap;
class SUTableTreeDataWrap;
class ZAVFlowBank;
class ZAVFlows;
class ZAVLoginInfo;

// The session store: the logged-in user, the last bank and usable-data results and the flags of
// the session, together with the login state kept across runs (user defaults, the keychain's
// device identifier and secrets, the local pattern database). It also reads the device address
// book for the recipient pickers and adds contacts to it. The requests read it as their session.
//
//     auto context = ZAVContext::sharedContext();
//     if (context->isLogined() && context->hasPatternPwd()) ...
class ZAVContext : public NSObject, public kovaline::ApiSession {
public:
    // Lists the contact screens keep for the rest of the session, by their own keys.
    using Cache = std::map<std::string, std::any>;
    using AddressBookList = std::vector<std::shared_ptr<AddBookWrap>>;
    // Called with (true, contacts), or with (false, nothing) when the address book is not open to us.
    using AddressBookCallback = std::function<void(bool granted, const AddressBookList& list)>;

    ZAVContext();

    static std::shared_ptr<ZAVContext> sharedContext();
    // Makes the shared session store the session the requests read and write (the composition
    // root does so at start).
    static void provideApiSession();
    static std::string appName();
    // The device identifier sent to the service: 32 upper-case hexadecimal digits, kept in the
    // keychain so that it outlives the run.
    static std::string UUID();
    std::string deviceId() override { return UUID(); }

    // Login state.
    const std::shared_ptr<ZAVLoginInfo>& user() const override { return user_; }
    void setUser(std::shared_ptr<ZAVLoginInfo> user);
    bool isLogined() const;
    const std::optional<std::string>& loginPhone();
    void setLoginPhone(std::optional<std::string> loginPhone);
    const std::string& loginPwd();
    void setLoginPwd(std::optional<std::string> loginPwd);
    // Drops the remembered login password, memory copy and stored item: it no longer opens the
    // account once it was reset.
    void forgetLoginPwd();
    const std::optional<std::string>& vcode();
    void setVcode(std::optional<std::string> vcode);
    bool isFullLogin() const;
    void setIsFullLogin(bool isFullLogin);
    bool hasLogin() const;
    void setHasLogin(bool hasLogin);
    bool rememberPwd() const;
    void setRememberPwd(bool rememberPwd);
    bool autoLogin() const;
    void setAutoLogin(bool autoLogin);
    bool firstRunApp() const;
    void setFirstRunApp(bool firstRunApp);
    bool hasGuided() const;
    void setHasGuided(bool hasGuided);
    bool localEnableGesture() const;
    void setLocalEnableGesture(bool enable);
    bool enablePattern() const;
    void setEnablePattern(bool enable);
    bool hasPatternPwd();
    void setHasPatternPwd(bool hasPatternPwd) { hasPatternPwd_ = hasPatternPwd; }
    bool hasGesture() const override { return hasGesture_; }
    void setHasGesture(bool hasGesture) override { hasGesture_ = hasGesture; }
    std::shared_ptr<ZAVLoginInfo> imsiUser() const override;
    void setImsiUser(std::shared_ptr<ZAVLoginInfo> imsiUser) override;
    bool hasShowLastMonth() const { return hasShowLastMonth_; }
    void setHasShowLastMonth(bool shown) { hasShowLastMonth_ = shown; }
    bool hasShowRule() const { return hasShowRule_; }
    void setHasShowRule(bool shown) { hasShowRule_ = shown; }
    bool hasRegistered() const { return hasRegistered_; }
    void setHasRegistered(bool registered) { hasRegistered_ = registered; }

    // Session data.
    Cache& cache() { return cache_; }
    void setCache(const Cache& cache) { cache_ = cache; }
    const std::shared_ptr<ZAVFlows>& userFlows() const { return userFlows_; }
    void setUserFlows(std::shared_ptr<ZAVFlows> userFlows) { userFlows_ = std::move(userFlows); }
    const std::shared_ptr<ZAVFlowBank>& userBank() const override { return userBank_; }
    // Keeps the bank and regroups its entries by flow type into `bankDataWrap`.
    void setUserBank(std::shared_ptr<ZAVFlowBank> userBank);
    const std::shared_ptr<SUTableTreeDataWrap>& bankDataWrap() const { return bankDataWrap_; }

    // Trade-password error state of the logged-in user's phone.
    int tpwdErrorTimes() const;
    void setTpwdErrorTimes(int times);
    double lastTpwdErrorTime() const;
    void setLastTpwdErrorTime(double time);
    void resetTPwdStatus();

    // Address book. The read blocks until access is answered: call it on a background queue.
    void loadLocalUserWithCallback(const AddressBookCallback& callback);
    // Appends the contact unless its digits are blank, already listed, or do not match the
    // operator's phone pattern.
    void addUserName(const std::optional<std::string>& name, const std::optional<std::string>& phone,
        AddressBookList& array);
    void storeUserToLocalAddressBook(const std::string& name, const std::string& phone);

    // User defaults.
    nlohmann::json getUserDefaultObjectForKey(const std::string& key, const nlohmann::json& defaultValue) const;
    // Stores the value (nothing removes the key) and saves the defaults.
    void saveObject(const std::optional<nlohmann::json>& value, const std::string& key);

private:
    const std::string& deviceIdentifier();
    bool marker(const std::string& key) const;
    void setMarker(const std::string& key, bool present);
    std::string userPhone() const;

    std::atomic<bool> hasGesture_ = false;
    bool hasPatternPwd_ = false;
    bool hasRegistered_ = false;
    bool hasShowLastMonth_ = false;
    bool hasShowRule_ = false;
    std::string loginPwd_;
    std::optional<std::string> loginPhone_;
    std::optional<std::string> vcode_;
    mutable std::mutex imsiUserMutex_;
    std::shared_ptr<ZAVLoginInfo> imsiUser_;
    Cache cache_;
    std::shared_ptr<ZAVLoginInfo> user_;
    std::shared_ptr<ZAVFlows> userFlows_;
    std::shared_ptr<ZAVFlowBank> userBank_;
    std::shared_ptr<SUTableTreeDataWrap> bankDataWrap_;
    std::string deviceIdentifier_;
    kovaline::ContactAppender contactAppender_;
};
