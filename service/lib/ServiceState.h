#pragma once

#include "service/lib/Ledger.h"
#include "service/lib/Subscriber.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>

namespace kovaline {

// The in-memory state of the stand-in service: the operator's phone-number rule, the
// subscribers, their sessions, the devices bound to them, the SMS codes sent and the data of
// each subscriber (the ledger). Seeded from JSON, amounts in kilobytes:
//
//     {"phonePattern": "^1(33|53|77|80|81|89)\\d{8}$", "smsIntervalMs": 60000,
//      "subscribers": [{"phone": "13300000001", "password": "Kova2026", "nickname": "阿青",
//                       "tradePassword": "135790", "autotrans": true, "prepaid": true,
//                       "device": "DEVICE-ID", "gesture": "01258", "locked": false,
//                       "bank": [{"type": "gnll", "kb": 307200, "endTime": 20270131}],
//                       "usable": [{"type": "gnll", "name": "国内流量", "available": 1048576, "used": 0}],
//                       "lastMonth": [{"type": "gnll", "kb": 51200}]}],
//      "redPackets": [{"sender": "13300000001", "type": "bdll", "kb": 10240, "shares": 1,
//                      "message": "恭喜发财", "to": ["18900000002"]}]}
// A seeded red packet is paid from its sender's bank and sent to the phones in "to".
class ServiceState {
public:
    // The state of a seed; none, with the reason in `error`, when the seed does not fit the form.
    static std::optional<ServiceState> fromSeed(const nlohmann::json& seed, std::string& error);
    // Two subscribers, so that the service can be tried without a seed file.
    static nlohmann::json builtInSeed();
    static ServiceState builtIn();

    const std::string& phonePattern() const { return phonePattern_; }
    long long smsIntervalMs() const { return smsIntervalMs_; }
    bool isOperatorNumber(const std::string& phone) const;
    // How many times any state compiled an operator pattern: once per state, never per number.
    static std::size_t phonePatternCompilations();

    Subscriber* subscriber(const std::string& phone);
    Subscriber& addSubscriber(Subscriber subscriber);

    // A new session for the phone; the phone of a live session.
    std::string openSession(const std::string& phone);
    std::optional<std::string> sessionPhone(const std::string& session) const;
    void closeSession(const std::string& session);

    // The device's bound subscriber and the session the service keeps for the device.
    void bindDevice(const std::string& device, const std::string& phone);
    struct DeviceBinding {
        std::string phone;
        std::string session;
    };
    std::optional<DeviceBinding> device(const std::string& device) const;

    // Makes and keeps a six-digit code for the phone, as an SMS would carry it.
    std::string sendSmsCode(const std::string& phone);
    std::optional<std::string> smsCode(const std::string& phone) const;

    // Also keeps the random password for the phone, as an SMS would carry it.
    std::string sendRandomPassword(const std::string& phone);
    std::optional<std::string> randomPassword(const std::string& phone) const;

    // Receives every SMS text the service "sends", so that a console can show it.
    using SmsSink = std::function<void(const std::string& phone, const std::string& text)>;
    void setSmsSink(SmsSink sink) { smsSink_ = std::move(sink); }

    Ledger& ledger() { return ledger_; }

    // The pictures subscribers uploaded, by their path below the base address. A subscriber has
    // one: a new picture replaces the old one, so that uploads never add up.
    struct Picture {
        std::string contentType;
        std::string data;
    };
    // Keeps the picture as the subscriber's head image under the file name and returns its path.
    std::string setHeadPicture(Subscriber& subscriber, const std::string& fileName, Picture picture);
    std::optional<Picture> picture(const std::string& path) const;
    // The bytes of every picture kept.
    std::size_t pictureBytes() const;

private:
    static std::regex compilePhonePattern(const std::string& pattern);
    std::string randomHex(int digits);
    std::string randomDigits(int digits);

    std::string phonePattern_;
    std::regex phoneRule_;
    long long smsIntervalMs_ = 60000;
    std::map<std::string, Subscriber> subscribers_;
    std::map<std::string, std::string> sessions_;
    std::map<std::string, DeviceBinding> devices_;
    std::map<std::string, std::string> smsCodes_;
    std::map<std::string, std::string> randomPasswords_;
    SmsSink smsSink_;
    Ledger ledger_;
    std::map<std::string, Picture> pictures_;
    int nextInstance_ = 1;
    std::mt19937_64 random_ { std::random_device {}() };
};

}
