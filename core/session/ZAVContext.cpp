/*
 * Implements the session store over three stores. User defaults hold the flags and the login
 * phone, the keychain holds the device identifier, login password and vcode, and the pattern
 * database says whether a phone has a pattern. Getters load lazily into members that are still
 * unset or empty, and setters write the member and its store together. Construction moves secrets
 * that an older run left in the defaults into the keychain. Flags take two forms: plain bools read
 * with boolForKey, and markers that count as true when the key is present at all.
 */
#include "core/session/ZAVContext.h"

#include "core/api/ApiService.h"
#include "core/model/AddBookWrap.h"
#include "core/model/SUTableTreeDataWrap.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ContactAppender.h"
#include "core/session/PatternStore.h"
#include "platform/addressbook/ABAddressBook.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/SharedInstances.h"
#include "shared_utils/foundation/SUKeyChainUtils.h"
#include "shared_utils/foundation/SUStringUtils.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <semaphore>

namespace {

// These are keys in the user defaults. The first four are markers, tested by presence rather than
// by value, and the login phone is kept as a string under its key.
constexpr const char* kFirstRunKey = "isFirstRun";
constexpr const char* kHasGuidedKey = "hasGuided";
constexpr const char* kRememberPwdKey = "rememberPwd";
constexpr const char* kAutoLoginKey = "autoLogin";
constexpr const char* kLoginPhoneKey = "loginPhone";
constexpr const char* kLoginPwdKey = "loginPwd";
constexpr const char* kVcodeKey = "vcode";
constexpr const char* kIsFullLoginKey = "isFullLogin";
constexpr const char* kHasLoginKey = "hasLogin";
// Each prefix is joined with the logged-in user's phone, so phone 123 gives the key
// tpwdErrorTimes_123; each phone keeps its own counters.
constexpr const char* kTpwdErrorTimesPrefix = "tpwdErrorTimes_";
constexpr const char* kLastTpwdErrorTimePrefix = "lastTpwdErrorTime_";
// These are the values that setLocalEnableGesture stores under the login phone's own key.
constexpr const char* kGestureOn = "yes";
constexpr const char* kGestureOff = "no";

constexpr const char* kDeviceIdentifierKey = "Zavreth";
// 16 random bytes, at two hex digits each, give the 32-character identifier.
constexpr int kDeviceIdentifierBytes = 16;

constexpr const char* kMobileLabel = "mobi";

NSUserDefaults& defaults()
{
    return *NSUserDefaults::standardUserDefaults();
}

std::optional<std::string> keychainText(const std::string& key)
{
    // A stored value that is not a string reads as none, so callers treat it like a missing item.
    auto stored = SUKeyChainUtils::load(key);
    if (!stored || !stored->is_string())
        return std::nullopt;
    return stored->get<std::string>();
}

// Moves a secret that an older run left in the user defaults into the keychain, unless the
// keychain already holds a newer one, and erases it from the defaults. While the keychain cannot
// take it, the defaults keep the only copy.
void moveSecretToKeychain(const std::string& key)
{
    auto stored = defaults().objectForKey(key);
    if (!stored)
        return;
    // The value is copied only when it is a string and the keychain slot is empty. A non-string
    // value, or an existing keychain item, skips the copy and the defaults entry is simply erased.
    if (stored->is_string() && !keychainText(key)) {
        SUKeyChainUtils::save(key, *stored);
        // Success is judged by reading the item back. If that read fails, the function returns
        // before the erase, and the next construction tries again.
        if (!keychainText(key))
            return;
    }
    defaults().removeObjectForKey(key);
    defaults().synchronize();
}

// 32 upper-case hexadecimal digits from the system's cryptographic random source; empty when
// the source fails.
std::string newDeviceIdentifier()
{
    std::array<unsigned char, kDeviceIdentifierBytes> bytes {};
    // RAND_bytes returns 1 on success. Any other result gives an empty identifier, which
    // deviceIdentifier does not save.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string identifier;
    for (unsigned char byte : bytes) {
        // The high nibble comes first, so byte 0x3A becomes the two characters "3A".
        identifier += kDigits[byte >> 4];
        identifier += kDigits[byte & 0x0F];
    }
    return identifier;
}

// The composite name, else the first and last names joined by a space; a missing part is left out.
std::string personName(const ABPerson& person)
{
    if (person.compositeName())
        return *person.compositeName();
    const auto& first = person.firstName();
    const auto& last = person.lastName();
    if (first && last)
        return *first + " " + *last;
    return first ? *first : last.value_or("");
}

}

ZAVContext::ZAVContext()
{
    // This runs at construction so that loginPwd() and vcode(), which read only the keychain, see
    // values an older run left in the defaults.
    moveSecretToKeychain(kLoginPwdKey);
    moveSecretToKeychain(kVcodeKey);
}

std::shared_ptr<ZAVContext> ZAVContext::sharedContext()
{
    return kovaline::sharedInstance<ZAVContext>();
}

std::string ZAVContext::appName()
{
    auto bundle = NSBundle::mainBundle();
    // The display name is tried first, then the bundle name. The first string value wins, and the
    // result is empty when neither key holds a string.
    for (const char* key : { "CFBundleDisplayName", "CFBundleName" }) {
        auto name = bundle->objectForInfoDictionaryKey(key);
        if (name && name->is_string())
            return name->get<std::string>();
    }
    return {};
}

void ZAVContext::provideApiSession()
{
    // The provider fetches the shared context on each call rather than capturing one instance.
    kovaline::ApiSession::setProvider([] { return sharedContext(); });
}

std::string ZAVContext::UUID()
{
    return sharedContext()->deviceIdentifier();
}

const std::string& ZAVContext::deviceIdentifier()
{
    // The lookup has three tiers: the member, then the keychain, then a fresh random value saved
    // to the keychain. An empty result from a failed random source is neither cached nor saved, so
    // the next call tries again.
    if (!deviceIdentifier_.empty())
        return deviceIdentifier_;
    deviceIdentifier_ = keychainText(kDeviceIdentifierKey).value_or("");
    if (!deviceIdentifier_.empty())
        return deviceIdentifier_;
    deviceIdentifier_ = newDeviceIdentifier();
    if (!deviceIdentifier_.empty())
        SUKeyChainUtils::save(kDeviceIdentifierKey, deviceIdentifier_);
    return deviceIdentifier_;
}

void ZAVContext::setUser(std::shared_ptr<ZAVLoginInfo> user)
{
    // Storing a user with a phone also persists that phone as the login phone. Clearing the user
    // with null leaves the stored login phone in place.
    user_ = std::move(user);
    if (user_ && user_->phone())
        setLoginPhone(user_->phone());
}

bool ZAVContext::isLogined() const
{
    // A user without a phone counts as logged out.
    return user_ && user_->phone();
}

const std::optional<std::string>& ZAVContext::loginPhone()
{
    // The phone is read from the defaults only while the member is unset. A stored value that is
    // not a string leaves the member unset, so the next call reads again.
    if (!loginPhone_) {
        auto stored = defaults().objectForKey(kLoginPhoneKey);
        if (stored && stored->is_string())
            loginPhone_ = stored->get<std::string>();
    }
    return loginPhone_;
}

void ZAVContext::setLoginPhone(std::optional<std::string> loginPhone)
{
    loginPhone_ = std::move(loginPhone);
    // Passing nothing clears only the member and leaves the defaults entry, so the next
    // loginPhone() reloads the old phone.
    if (loginPhone_)
        saveObject(*loginPhone_, kLoginPhoneKey);
}

const std::string& ZAVContext::loginPwd()
{
    // An empty member means "not loaded", so every call on an empty password asks the keychain
    // again.
    if (loginPwd_.empty())
        loginPwd_ = keychainText(kLoginPwdKey).value_or("");
    return loginPwd_;
}

void ZAVContext::setLoginPwd(std::optional<std::string> loginPwd)
{
    loginPwd_ = loginPwd.value_or("");
    // An empty or missing password changes only the member. The keychain item stays, and the next
    // loginPwd() reads it back; forgetLoginPwd is the call that erases it.
    if (!loginPwd_.empty())
        SUKeyChainUtils::save(kLoginPwdKey, loginPwd_);
}

void ZAVContext::forgetLoginPwd()
{
    loginPwd_.clear();
    SUKeyChainUtils::deleteWithKey(kLoginPwdKey);
}

const std::optional<std::string>& ZAVContext::vcode()
{
    // An empty code counts as unloaded, so it is re-read from the keychain as well.
    if (!vcode_ || vcode_->empty())
        vcode_ = keychainText(kVcodeKey);
    return vcode_;
}

void ZAVContext::setVcode(std::optional<std::string> vcode)
{
    vcode_ = std::move(vcode);
    // Any present value is saved, even an empty string, and only a missing value deletes the
    // keychain item.
    if (vcode_)
        SUKeyChainUtils::save(kVcodeKey, *vcode_);
    else
        SUKeyChainUtils::deleteWithKey(kVcodeKey);
}

bool ZAVContext::isFullLogin() const
{
    return defaults().boolForKey(kIsFullLoginKey);
}

void ZAVContext::setIsFullLogin(bool isFullLogin)
{
    saveObject(isFullLogin, kIsFullLoginKey);
}

bool ZAVContext::hasLogin() const
{
    return defaults().boolForKey(kHasLoginKey);
}

void ZAVContext::setHasLogin(bool hasLogin)
{
    saveObject(hasLogin, kHasLoginKey);
}

bool ZAVContext::rememberPwd() const
{
    return marker(kRememberPwdKey);
}

void ZAVContext::setRememberPwd(bool rememberPwd)
{
    setMarker(kRememberPwdKey, rememberPwd);
}

bool ZAVContext::autoLogin() const
{
    return marker(kAutoLoginKey);
}

void ZAVContext::setAutoLogin(bool autoLogin)
{
    setMarker(kAutoLoginKey, autoLogin);
}

bool ZAVContext::firstRunApp() const
{
    // Stays true until the first-run marker exists.
    return !marker(kFirstRunKey);
}

void ZAVContext::setFirstRunApp(bool)
{
    // The argument is not read: every call sets the marker, so firstRunApp() turns false for good.
    setMarker(kFirstRunKey, true);
}

bool ZAVContext::hasGuided() const
{
    return marker(kHasGuidedKey);
}

void ZAVContext::setHasGuided(bool)
{
    // As with setFirstRunApp, the argument is not read, and every call sets the marker.
    setMarker(kHasGuidedKey, true);
}

bool ZAVContext::localEnableGesture() const
{
    // Reads only the member, not the defaults, so it is false until loginPhone() or setLoginPhone
    // has filled the member.
    if (!loginPhone_ || loginPhone_->empty())
        return false;
    auto stored = defaults().objectForKey(*loginPhone_);
    // A phone with nothing stored counts as enabled.
    if (!stored)
        return true;
    // The stored JSON is compared with the string "yes"; any other value, a bool included, reads
    // as false.
    return *stored == kGestureOn;
}

void ZAVContext::setLocalEnableGesture(bool enable)
{
    if (!loginPhone_ || loginPhone_->empty())
        return;
    saveObject(enable ? kGestureOn : kGestureOff, *loginPhone_);
}

bool ZAVContext::enablePattern() const
{
    // Like localEnableGesture, this reads only the member, and no phone means false.
    return loginPhone_ && defaults().boolForKey(*loginPhone_);
}

void ZAVContext::setEnablePattern(bool enable)
{
    if (loginPhone_)
        saveObject(enable, *loginPhone_);
}

bool ZAVContext::hasPatternPwd()
{
    // If the file cannot be opened, the last known answer is returned. That answer starts as
    // false, or is whatever setHasPatternPwd set.
    if (auto found = kovaline::PatternStore().hasPattern(loginPhone()))
        hasPatternPwd_ = *found;
    return hasPatternPwd_;
}

std::shared_ptr<ZAVLoginInfo> ZAVContext::imsiUser() const
{
    // Only this member is guarded. The pointer is copied under the lock, so a reader on another
    // thread holds its own owner.
    std::lock_guard lock(imsiUserMutex_);
    return imsiUser_;
}

void ZAVContext::setImsiUser(std::shared_ptr<ZAVLoginInfo> imsiUser)
{
    std::lock_guard lock(imsiUserMutex_);
    imsiUser_ = std::move(imsiUser);
}

void ZAVContext::setUserBank(std::shared_ptr<ZAVFlowBank> userBank)
{
    userBank_ = std::move(userBank);
    // A fresh wrap is built on every call, so a null bank leaves an empty wrap rather than the old
    // groups; hideNoData is set before any data is added.
    auto wrap = std::make_shared<SUTableTreeDataWrap>();
    wrap->setHideNoData(true);
    if (userBank_) {
        wrap->addDatas(userBank_->bdllList(), ZAVFlowType::bdll());
        wrap->addDatas(userBank_->gnllList(), ZAVFlowType::gnll());
        wrap->addDatas(userBank_->gjllList(), ZAVFlowType::gjll());
        wrap->addDatas(userBank_->gnhmllList(), ZAVFlowType::gnhmll());
        wrap->addDatas(userBank_->dxList(), ZAVFlowType::dx());
        wrap->addDatas(userBank_->yyList(), ZAVFlowType::yy());
        wrap->addDatas(userBank_->bdhmllList(), ZAVFlowType::bdhmll());
    }
    bankDataWrap_ = std::move(wrap);
}

std::string ZAVContext::userPhone() const
{
    // With no user this is empty, and the counters then use the bare prefixes as keys.
    return user_ ? user_->phone().value_or("") : "";
}

int ZAVContext::tpwdErrorTimes() const
{
    return static_cast<int>(defaults().integerForKey(kTpwdErrorTimesPrefix + userPhone()));
}

void ZAVContext::setTpwdErrorTimes(int times)
{
    saveObject(times, kTpwdErrorTimesPrefix + userPhone());
}

double ZAVContext::lastTpwdErrorTime() const
{
    return defaults().doubleForKey(kLastTpwdErrorTimePrefix + userPhone());
}

void ZAVContext::setLastTpwdErrorTime(double time)
{
    saveObject(time, kLastTpwdErrorTimePrefix + userPhone());
}

void ZAVContext::resetTPwdStatus()
{
    // Zero is written rather than the keys being removed.
    setTpwdErrorTimes(0);
    setLastTpwdErrorTime(0);
}

void ZAVContext::loadLocalUserWithCallback(const AddressBookCallback& callback)
{
    // Every exit goes through answer, so an empty callback is simply skipped.
    auto answer = [&callback](bool granted, const AddressBookList& list) {
        if (callback)
            callback(granted, list);
    };
    // A denied status answers at once, without asking for access.
    if (ABAddressBook::authorizationStatus() == ABAuthorizationStatus::Denied)
        return answer(false, {});
    auto book = ABAddressBook::create();
    if (!book)
        return answer(false, {});
    bool granted = false;
    // The semaphore turns the asynchronous access request into a blocking wait. granted is written
    // before release, so reading it after acquire sees the answer.
    std::binary_semaphore answered(0);
    book->requestAccess([&](bool accessGranted) {
        granted = accessGranted;
        answered.release();
    });
    answered.acquire();
    if (!granted)
        return answer(false, {});
    AddressBookList list;
    // This is a local appender rather than contactAppender_, so a load and the addUserName calls
    // each use their own appender.
    kovaline::ContactAppender appender;
    // The phone pattern is fetched once and reused for every number.
    const auto pattern = ApiService::sharedService()->phoneRegular();
    for (const auto& person : book->allPeople()) {
        auto name = personName(*person);
        // Each number of a person becomes its own entry under the same name.
        for (const auto& phone : person->phones())
            appender.append(name, phone.value, pattern, list);
    }
    answer(true, list);
}

void ZAVContext::addUserName(const std::optional<std::string>& name, const std::optional<std::string>& phone,
    AddressBookList& array)
{
    contactAppender_.append(name, phone, ApiService::sharedService()->phoneRegular(), array);
}

void ZAVContext::storeUserToLocalAddressBook(const std::string& name, const std::string& phone)
{
    auto book = ABAddressBook::create();
    if (!book)
        return;
    auto person = ABPerson::create();
    person->setFirstName(name);
    // The contact gets a single number labelled kMobileLabel, and nothing reaches the book until
    // save().
    person->addPhone(phone, kMobileLabel);
    book->addRecord(std::move(person));
    book->save();
}

nlohmann::json ZAVContext::getUserDefaultObjectForKey(const std::string& key, const nlohmann::json& defaultValue) const
{
    // A missing key gives the default; otherwise the stored value is returned whatever its type.
    return defaults().objectForKey(key).value_or(defaultValue);
}

void ZAVContext::saveObject(const std::optional<nlohmann::json>& value, const std::string& key)
{
    if (value)
        defaults().setObject(*value, key);
    else
        defaults().removeObjectForKey(key);
    defaults().synchronize();
}

bool ZAVContext::marker(const std::string& key) const
{
    // Only presence counts; the stored value is never read.
    return defaults().objectForKey(key).has_value();
}

void ZAVContext::setMarker(const std::string& key, bool present)
{
    // A set marker stores its own key as its value, and false removes the key.
    saveObject(present ? std::optional<nlohmann::json>(key) : std::nullopt, key);
}
