#pragma once

#include "core/api/ZAVApiHandler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZAVApi;
class ZAVFlowBank;
class ZAVFlowRecord;
class ZAVFlowType;
class ZAVFlows;
class ZAVLastMonth;

namespace kovaline {

// The client's data-bank, usable-data and giving endpoints: get_flowbank, get_flowaccount,
// flowtobank, flow_extraction, flow_give and get_flow_records. Amounts are whole megabytes;
// requests carry them times 1024. `ZAVApi` offers them as its operations.
class BankRequests {
public:
    static void get_flowbank(const std::shared_ptr<ZAVApi>& api, ZAVApiHandler<std::shared_ptr<ZAVFlowBank>> handler);
    static void get_flowaccount(const std::shared_ptr<ZAVApi>& api, ZAVApiHandler<std::shared_ptr<ZAVFlows>> handler);
    static void flowtobank(const std::shared_ptr<ZAVApi>& api, ZAVListHandler<ZAVLastMonth> handler);
    static void flow_extraction(const std::shared_ptr<ZAVApi>& api, int64_t megabytes,
        const std::shared_ptr<ZAVFlowType>& type, const std::string& trade_pwd, ZAVPlainHandler handler);
    static void flow_give(const std::shared_ptr<ZAVApi>& api, const std::string& phone, const std::string& pwd,
        int64_t flow_number, const std::string& flow_type, const std::optional<std::string>& message, bool isNewBee,
        ZAVPlainHandler handler);
    static void get_flow_records(const std::shared_ptr<ZAVApi>& api, int32_t page_number, int32_t page_count,
        bool isRecieve, ZAVListHandler<ZAVFlowRecord> handler);

    // Whole megabytes as the kilobytes a request carries, held within the 64-bit range.
    static std::string kilobytesText(int64_t megabytes);
};

}
