#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// One entry of a data bank: an amount of one flow type with its validity dates (yyyyMMdd).
struct BankEntry {
    std::string type;
    long long kb = 0;
    long long startTime = 0;
    long long endTime = 0;
    bool canPresent = true;
};

// One usable-data account of the month.
struct UsableAccount {
    std::string type;
    std::string name;
    long long available = 0;
    long long used = 0;
};

// Last month's left-over data of one type, waiting to move into the bank.
struct LeftOver {
    std::string type;
    long long kb = 0;
    long long time = 0;
};

// One movement of data as the flow records list it. `kind` is the record's kind code; the other
// party is the giver of data received and the recipient of data sent.
struct FlowMovement {
    int kind = 0;
    bool received = true;
    std::string type;
    long long kb = 0;
    long long rest = 0;
    std::string otherPhone;
    std::string otherName;
    std::string otherHead;
    std::string content;
    std::string time;
};

// Data that reached a subscriber from another phone, reported once by the red-packet check.
struct BalanceNotice {
    long long kb = 0;
    std::string fromPhone;
    std::string channel;
    long long balanceAfter = 0;
};

// The data of one subscriber.
struct DataAccount {
    std::vector<BankEntry> bank;
    std::vector<UsableAccount> usable;
    std::vector<LeftOver> lastMonth;
    // Oldest first.
    std::vector<FlowMovement> movements;
    std::vector<BalanceNotice> notices;
    long long giving = 0;
    long long given = 0;
    long long preSend = 0;
};

struct PacketGrab {
    std::string phone;
    long long kb = 0;
    std::string time;
    bool thanked = false;
    std::string content;
};

// A red packet: its shares are worked out when it is made, and grabbed in order.
struct RedPacket {
    std::string id;
    std::string sender;
    std::string type;
    long long totalKb = 0;
    std::vector<long long> shares;
    std::string message;
    int luckyType = 0;
    double madeAt = 0;
    std::string time;
    std::vector<std::string> recipients;
    std::vector<PacketGrab> grabs;
    bool expired = false;

    const PacketGrab* grabOf(const std::string& phone) const;
    PacketGrab* grabOf(const std::string& phone);
    bool isSentTo(const std::string& phone) const;
    bool hasSharesLeft() const { return grabs.size() < shares.size(); }
};

// The data of the stand-in service: banks, usable data, left-overs, flow records and red
// packets. Amounts are kilobytes; flow types are the lower-case server names.
class Ledger {
public:
    // How long a red packet can be grabbed before what is left goes back to its sender.
    static constexpr double kPacketLifetimeSeconds = 24 * 3600;
    static constexpr int kMaxPacketShares = 100;

    // Reads the optional "bank", "usable" and "lastMonth" lists of a seeded subscriber.
    void seed(const std::string& phone, const nlohmann::json& entry);

    DataAccount& account(const std::string& phone);
    long long bankTotal(const std::string& phone, const std::string& type);
    // Takes the amount from the bank entries of the type that end first; false, changing
    // nothing, when the bank holds less.
    bool take(const std::string& phone, const std::string& type, long long kb);
    // A new bank entry valid from today for a year.
    void put(const std::string& phone, const std::string& type, long long kb);
    // Adds the amount to the month's first usable account of the type, or opens one.
    void addUsable(const std::string& phone, const std::string& type, const std::string& name, long long kb);
    void record(const std::string& phone, FlowMovement movement);

    // A new packet of `shares` parts that add up to `kb`, the first ones a kilobyte larger
    // where it does not divide evenly.
    RedPacket& makePacket(const std::string& sender, const std::string& type, long long kb, int shares,
        std::string message, int luckyType);
    // Takes the amount from the sender's bank into a new packet, with the sender's record of it;
    // none, changing nothing, when the bank holds less.
    RedPacket* spendOnPacket(const std::string& sender, const std::string& type, long long kb, int shares,
        std::string message, int luckyType);
    // The packet, with its remainder returned to the sender once its lifetime has passed.
    RedPacket* packet(const std::string& id);
    // Every packet, oldest first, after the same expiry.
    std::vector<RedPacket*> packets();

    // The flow type a request names, in lower case; none for a name the service does not know.
    static std::optional<std::string> flowType(const std::string& name);

    // Today as yyyyMMdd and now as "yyyy-MM-dd HH:mm:ss", on the platform clock in UTC.
    static long long today();
    static std::string now();

private:
    void expireIfDue(RedPacket& packet);

    std::map<std::string, DataAccount> accounts_;
    std::vector<RedPacket> packets_;
    long long nextPacket_ = 100001;
};

}
