/*
 * Keeps every subscriber's data in memory, along with the red packets. An account is created on
 * first use, so every phone looked up has one. Bank amounts leave through take, which spends the
 * entries that end first, and come back through put as entries valid for a year. A packet takes
 * its amount from the sender's bank when spent and splits it into shares at once. Packets expire
 * lazily: packet and packets return the ungrabbed shares to the sender with a refund record.
 */
#include "service/lib/Ledger.h"

#include "platform/foundation/PlatformClock.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace kovaline {
namespace {

// Multiplier for the year in a yyyyMMdd number; adding it to such a date moves it one year on.
constexpr long long kYearInDateNumber = 10000;
constexpr int kRefundKind = 8;
constexpr int kPacketSentKind = 9;
constexpr std::array<const char*, 7> kFlowTypes { "bdll", "gnll", "gjll", "gnhmll", "dx", "yy", "bdhmll" };

std::tm utcNow()
{
    // The cast truncates any fractional seconds of the platform clock; gmtime_r fills a local
    // struct instead of a shared one.
    auto seconds = static_cast<std::time_t>(PlatformClock::now());
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    return parts;
}

}

const PacketGrab* RedPacket::grabOf(const std::string& phone) const
{
    auto found = std::find_if(grabs.begin(), grabs.end(), [&](const auto& grab) { return grab.phone == phone; });
    return found == grabs.end() ? nullptr : &*found;
}

PacketGrab* RedPacket::grabOf(const std::string& phone)
{
    // The object is non-const here, so casting away const only undoes the as_const and lets both
    // overloads share one search.
    return const_cast<PacketGrab*>(std::as_const(*this).grabOf(phone));
}

bool RedPacket::isSentTo(const std::string& phone) const
{
    return std::find(recipients.begin(), recipients.end(), phone) != recipients.end();
}

void Ledger::seed(const std::string& phone, const nlohmann::json& entry)
{
    auto& data = account(phone);
    // at() needs "type" and "kb" in each item, and get needs them to have the right JSON types,
    // otherwise the library throws; missing dates default to today and a year later.
    for (const auto& item : entry.value("bank", nlohmann::json::array())) {
        data.bank.push_back({ item.at("type").get<std::string>(), item.at("kb").get<long long>(),
            item.value("startTime", today()), item.value("endTime", today() + kYearInDateNumber),
            item.value("canPresent", true) });
    }
    for (const auto& item : entry.value("usable", nlohmann::json::array())) {
        data.usable.push_back({ item.at("type").get<std::string>(), item.at("name").get<std::string>(),
            item.at("available").get<long long>(), item.value("used", 0LL) });
    }
    for (const auto& item : entry.value("lastMonth", nlohmann::json::array()))
        data.lastMonth.push_back({ item.at("type").get<std::string>(), item.at("kb").get<long long>(), today() });
}

DataAccount& Ledger::account(const std::string& phone)
{
    // operator[] inserts an empty account for an unknown phone, so lookups such as bankTotal also
    // create one.
    return accounts_[phone];
}

long long Ledger::bankTotal(const std::string& phone, const std::string& type)
{
    long long total = 0;
    for (const auto& entry : account(phone).bank) {
        if (entry.type == type)
            total += entry.kb;
    }
    return total;
}

bool Ledger::take(const std::string& phone, const std::string& type, long long kb)
{
    // Checking the total first means the loop below never leaves a partial take.
    if (kb < 0 || bankTotal(phone, type) < kb)
        return false;
    auto& bank = account(phone).bank;
    // stable_sort keeps the existing order among equal end dates. For example, with 30 kb ending
    // sooner and 50 kb ending later, taking 40 empties the first entry and leaves 40 in the
    // second.
    std::stable_sort(bank.begin(), bank.end(), [](const auto& a, const auto& b) { return a.endTime < b.endTime; });
    for (auto& entry : bank) {
        if (entry.type != type)
            continue;
        auto part = std::min(entry.kb, kb);
        entry.kb -= part;
        kb -= part;
    }
    // Removes every emptied entry, including zero-amount entries of other types.
    std::erase_if(bank, [](const auto& entry) { return entry.kb == 0; });
    return true;
}

void Ledger::put(const std::string& phone, const std::string& type, long long kb)
{
    account(phone).bank.push_back({ type, kb, today(), today() + kYearInDateNumber, true });
}

void Ledger::addUsable(const std::string& phone, const std::string& type, const std::string& name, long long kb)
{
    auto& usable = account(phone).usable;
    auto found = std::find_if(usable.begin(), usable.end(), [&](const auto& item) { return item.type == type; });
    // Matches on type only, so an existing account keeps its own name.
    if (found == usable.end())
        usable.push_back({ type, name, kb, 0 });
    else
        found->available += kb;
}

void Ledger::record(const std::string& phone, FlowMovement movement)
{
    account(phone).movements.push_back(std::move(movement));
}

RedPacket& Ledger::makePacket(const std::string& sender, const std::string& type, long long kb, int shares,
    std::string message, int luckyType)
{
    RedPacket packet;
    // Ids are consecutive decimal strings starting from 100001.
    packet.id = std::to_string(nextPacket_++);
    packet.sender = sender;
    packet.type = type;
    packet.totalKb = kb;
    for (int share = 0; share < shares; ++share)
        packet.shares.push_back(kb / shares + (share < kb % shares ? 1 : 0));
    packet.message = std::move(message);
    packet.luckyType = luckyType;
    packet.madeAt = PlatformClock::now();
    packet.time = now();
    packets_.push_back(std::move(packet));
    return packets_.back();
}

RedPacket* Ledger::spendOnPacket(const std::string& sender, const std::string& type, long long kb, int shares,
    std::string message, int luckyType)
{
    if (!take(sender, type, kb))
        return nullptr;
    auto& packet = makePacket(sender, type, kb, shares, std::move(message), luckyType);
    // The record is made after the take, so its rest field shows the bank total already reduced by
    // the packet.
    record(sender, { kPacketSentKind, false, type, kb, bankTotal(sender, type), "", "", "", packet.message, packet.time });
    account(sender).giving += kb;
    return &packet;
}

RedPacket* Ledger::packet(const std::string& id)
{
    auto found = std::find_if(packets_.begin(), packets_.end(), [&](const auto& packet) { return packet.id == id; });
    if (found == packets_.end())
        return nullptr;
    expireIfDue(*found);
    return &*found;
}

std::vector<RedPacket*> Ledger::packets()
{
    std::vector<RedPacket*> all;
    for (auto& packet : packets_) {
        expireIfDue(packet);
        all.push_back(&packet);
    }
    return all;
}

void Ledger::expireIfDue(RedPacket& packet)
{
    if (packet.expired || PlatformClock::now() - packet.madeAt < kPacketLifetimeSeconds)
        return;
    packet.expired = true;
    long long left = 0;
    // Shares are grabbed in order, so the ungrabbed ones start at index grabs.size(); shares 4, 3,
    // 3 with one grab leave 6 kb to refund.
    for (auto share = packet.grabs.size(); share < packet.shares.size(); ++share)
        left += packet.shares[share];
    // The packet stays marked expired even when nothing is left to return.
    if (left == 0)
        return;
    put(packet.sender, packet.type, left);
    record(packet.sender, { kRefundKind, true, packet.type, left, bankTotal(packet.sender, packet.type), "", "", "",
                              packet.message, now() });
}

std::optional<std::string> Ledger::flowType(const std::string& name)
{
    std::string lower;
    // Passing an unsigned char to tolower avoids undefined behaviour for bytes above 127; "BDLL"
    // becomes "bdll" and is then found.
    for (unsigned char c : name)
        lower += static_cast<char>(std::tolower(c));
    for (const auto* type : kFlowTypes) {
        if (lower == type)
            return lower;
    }
    return std::nullopt;
}

long long Ledger::today()
{
    auto parts = utcNow();
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return (parts.tm_year + 1900LL) * kYearInDateNumber + (parts.tm_mon + 1) * 100LL + parts.tm_mday;
}

std::string Ledger::now()
{
    auto parts = utcNow();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
        parts.tm_hour, parts.tm_min, parts.tm_sec);
}

}
