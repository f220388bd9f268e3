/*
 * Builds the in-memory service state from a JSON seed and keeps its keyed maps. fromSeed sets the
 * phone rule and SMS interval, adds each subscriber with digests of its secrets, seeds its ledger
 * and device binding, and only then pays the seeded red packets from their senders' banks, so a
 * packet may name any subscriber in the seed. Sessions, SMS codes, random passwords and pictures
 * are maps filled by the calls below. One 64-bit Mersenne generator per state supplies session ids
 * and digit codes.
 */
#include "service/lib/ServiceState.h"

#include "service/lib/ServiceDigest.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <atomic>
#include <regex>
#include <stdexcept>

namespace kovaline {
namespace {

// Used both when a seed names no pattern and by the built-in seed, so the two always agree.
constexpr const char* kDefaultPhonePattern = "^1(33|53|77|80|81|89)\\d{8}$";

// Shared by every state and thread, hence atomic; only compilePhonePattern increments it.
std::atomic<std::size_t> patternCompilations = 0;

// An absent key gives none; a present value that is not a string throws from get, which fromSeed
// turns into its error text.
std::optional<std::string> optionalDigest(const nlohmann::json& entry, const char* key)
{
    if (!entry.contains(key))
        return std::nullopt;
    return ServiceDigest::md5(entry.at(key).get<std::string>());
}

// Copies the mapped value out, so an unknown key gives none instead of inserting a default entry
// as operator[] would.
template <class Map>
std::optional<typename Map::mapped_type> valueOf(const Map& map, const std::string& key)
{
    auto found = map.find(key);
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

// phone and password are required, since at() throws when they are absent; the other fields fall
// back to empty text, autotrans and prepaid true, and unlocked. The password is kept only as its
// MD5 digest.
Subscriber subscriberFromSeed(const nlohmann::json& entry)
{
    Subscriber subscriber;
    subscriber.phone = entry.at("phone").get<std::string>();
    subscriber.passwordDigest = ServiceDigest::md5(entry.at("password").get<std::string>());
    subscriber.tradePasswordDigest = optionalDigest(entry, "tradePassword");
    subscriber.gestureDigest = optionalDigest(entry, "gesture");
    subscriber.nickname = entry.value("nickname", "");
    subscriber.prdInstId = entry.value("prd_inst_id", "");
    subscriber.headImage = entry.value("head_image", "");
    subscriber.autotrans = entry.value("autotrans", true);
    subscriber.prepaid = entry.value("prepaid", true);
    subscriber.locked = entry.value("locked", false);
    return subscriber;
}

// A seeded packet, made and sent as its sender would: from the sender's bank, to the phones
// listed.
void seedPacket(ServiceState& state, const nlohmann::json& entry)
{
    auto sender = entry.at("sender").get<std::string>();
    auto type = Ledger::flowType(entry.at("type").get<std::string>());
    auto kb = entry.at("kb").get<long long>();
    auto shares = entry.value("shares", 1);
    if (!state.subscriber(sender))
        throw std::runtime_error("red packet of " + sender + ", who is no subscriber");
    // Needs at least one kilobyte per share: 3 shares of 2 kb are refused because 2 < 3, and so is
    // an unknown flow type.
    if (!type || shares < 1 || shares > Ledger::kMaxPacketShares || kb < shares)
        throw std::runtime_error("red packet of " + sender + " with a type, size or share count the service refuses");
    // Null when the sender's bank cannot cover kb; the message defaults to empty text and
    // luckyType to 0.
    auto* packet = state.ledger().spendOnPacket(sender, *type, kb, shares, entry.value("message", ""), entry.value("luckyType", 0));
    if (!packet)
        throw std::runtime_error("red packet of " + sender + " larger than the sender's bank");
    // Recipients are appended in the order listed, without checking that they are subscribers.
    for (const auto& phone : entry.value("to", nlohmann::json::array()))
        packet->recipients.push_back(phone.get<std::string>());
}

}

// Any exception on the way, from a missing key, a wrongly typed value, an invalid pattern or a
// refused packet, becomes the error text and an empty result.
std::optional<ServiceState> ServiceState::fromSeed(const nlohmann::json& seed, std::string& error)
{
    try {
        ServiceState state;
        // The pattern must be stored before it is compiled below, since phoneRule_ is built from
        // this field.
        state.phonePattern_ = seed.value("phonePattern", kDefaultPhonePattern);
        state.smsIntervalMs_ = seed.value("smsIntervalMs", 60000LL);
        // Compiled once: a friends list asks about thousands of numbers.
        state.phoneRule_ = compilePhonePattern(state.phonePattern_);
        for (const auto& entry : seed.value("subscribers", nlohmann::json::array())) {
            // The stored copy is used because addSubscriber fills in missing ids; a repeated phone
            // replaces the earlier subscriber.
            auto& added = state.addSubscriber(subscriberFromSeed(entry));
            state.ledger_.seed(added.phone, entry);
            // Binding a device also opens a session for the phone.
            if (entry.contains("device"))
                state.bindDevice(entry.at("device").get<std::string>(), added.phone);
        }
        for (const auto& entry : seed.value("redPackets", nlohmann::json::array()))
            seedPacket(state, entry);
        return state;
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

nlohmann::json ServiceState::builtInSeed()
{
    // Amounts are kilobytes: 300 * 1024 is 307200 kb in the first subscriber's bank.
    return {
        { "phonePattern", kDefaultPhonePattern },
        { "smsIntervalMs", 60000 },
        { "subscribers",
            nlohmann::json::array({
                { { "phone", "13300000001" }, { "password", "Kova2026" }, { "nickname", "阿青" },
                    { "tradePassword", "135790" }, { "autotrans", true },
                    { "bank",
                        { { { "type", "gnll" }, { "kb", 300 * 1024 } }, { { "type", "bdll" }, { "kb", 100 * 1024 } } } },
                    { "usable",
                        { { { "type", "gnll" }, { "name", "国内流量" }, { "available", 1024 * 1024 },
                            { "used", 200 * 1024 } } } },
                    { "lastMonth", { { { "type", "gnll" }, { "kb", 50 * 1024 } } } } },
                { { "phone", "18900000002" }, { "password", "Lina2026" }, { "nickname", "小林" },
                    { "tradePassword", "246800" }, { "autotrans", false },
                    { "bank", { { { "type", "bdll" }, { "kb", 20 * 1024 } } } },
                    { "usable", { { { "type", "bdll" }, { "name", "本地流量" }, { "available", 500 * 1024 } } } } },
            }) },
    };
}

ServiceState ServiceState::builtIn()
{
    std::string ignored;
    return *fromSeed(builtInSeed(), ignored);
}

std::size_t ServiceState::phonePatternCompilations()
{
    return patternCompilations.load();
}

std::regex ServiceState::compilePhonePattern(const std::string& pattern)
{
    ++patternCompilations;
    return std::regex(pattern);
}

bool ServiceState::isOperatorNumber(const std::string& phone) const
{
    try {
        // regex_search matches anywhere in the text unless the pattern anchors itself, as the
        // default does with ^ and $; a regex_error raised while matching counts as no match.
        return std::regex_search(phone, phoneRule_);
    } catch (const std::regex_error&) {
        return false;
    }
}

Subscriber* ServiceState::subscriber(const std::string& phone)
{
    auto found = subscribers_.find(phone);
    // The pointer stays valid across later insertions, since std::map nodes do not move.
    return found == subscribers_.end() ? nullptr : &found->second;
}

Subscriber& ServiceState::addSubscriber(Subscriber subscriber)
{
    // Each call takes an instance number even when both ids are given, so the third subscriber
    // added gets PI00000003 and U00000003 whatever the first two carried.
    int instance = nextInstance_++;
    if (subscriber.prdInstId.empty())
        subscriber.prdInstId = fmt::format("PI{:08}", instance);
    if (subscriber.userId.empty())
        subscriber.userId = fmt::format("U{:08}", instance);
    if (subscriber.headImage.empty())
        subscriber.headImage = "images/head/" + subscriber.phone + ".jpg";
    // Copied first because the subscriber is moved into the map in the same call.
    auto phone = subscriber.phone;
    return subscribers_.insert_or_assign(phone, std::move(subscriber)).first->second;
}

std::string ServiceState::openSession(const std::string& phone)
{
    // 32 hex digits, that is 128 random bits.
    auto session = randomHex(32);
    sessions_[session] = phone;
    return session;
}

std::optional<std::string> ServiceState::sessionPhone(const std::string& session) const
{
    return valueOf(sessions_, session);
}

void ServiceState::closeSession(const std::string& session)
{
    sessions_.erase(session);
}

void ServiceState::bindDevice(const std::string& device, const std::string& phone)
{
    // Rebinding a device replaces its binding with a fresh session; the earlier session stays open
    // in sessions_.
    devices_[device] = { phone, openSession(phone) };
}

std::optional<ServiceState::DeviceBinding> ServiceState::device(const std::string& device) const
{
    return valueOf(devices_, device);
}

std::string ServiceState::sendSmsCode(const std::string& phone)
{
    // A new code replaces any earlier one for the phone, so smsCode returns only the latest.
    auto code = smsCodes_[phone] = randomDigits(6);
    if (smsSink_)
        smsSink_(phone, "验证码 " + code);
    return code;
}

std::optional<std::string> ServiceState::smsCode(const std::string& phone) const
{
    return valueOf(smsCodes_, phone);
}

std::string ServiceState::sendRandomPassword(const std::string& phone)
{
    auto password = randomPasswords_[phone] = randomDigits(6);
    if (smsSink_)
        smsSink_(phone, "随机密码 " + password);
    return password;
}

std::optional<std::string> ServiceState::randomPassword(const std::string& phone) const
{
    return valueOf(randomPasswords_, phone);
}

std::string ServiceState::randomHex(int digits)
{
    std::string text;
    // Each draw adds 16 zero-padded hex digits, so 32 digits take two draws; substr trims any
    // excess.
    while (static_cast<int>(text.size()) < digits)
        text += fmt::format("{:016x}", random_());
    return text.substr(0, digits);
}

std::string ServiceState::randomDigits(int digits)
{
    std::string text;
    for (int i = 0; i < digits; ++i)
        text += static_cast<char>('0' + random_() % 10);
    return text;
}

std::string ServiceState::setHeadPicture(Subscriber& subscriber, const std::string& fileName, Picture picture)
{
    // Erasing the old path first keeps at most one picture per subscriber; a default head path
    // that was never uploaded erases nothing.
    pictures_.erase(subscriber.headImage);
    subscriber.headImage = "images/head/" + subscriber.phone + "/" + fileName;
    pictures_.insert_or_assign(subscriber.headImage, std::move(picture));
    return subscriber.headImage;
}

std::optional<ServiceState::Picture> ServiceState::picture(const std::string& path) const
{
    auto found = pictures_.find(path);
    // Returns a copy of the picture, data included.
    return found == pictures_.end() ? std::nullopt : std::optional(found->second);
}

std::size_t ServiceState::pictureBytes() const
{
    std::size_t bytes = 0;
    // Counts picture data only, not paths or content types.
    for (const auto& [path, picture] : pictures_)
        bytes += picture.data.size();
    return bytes;
}

}
