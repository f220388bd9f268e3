/*
 * Declares the red-packet and friend operations as static functions. Each takes the calling
 * `ZAVApi` by shared pointer and reports its outcome through a handler rather than a return value.
 */
#pragma once

#include "core/api/ZAVApiHandler.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Forward declarations are enough here because each model type appears only inside shared
// pointers, vectors or handler types.
class AddBookWrap;
class ZAVApi;
class ZAVGetRedPaper;
class ZAVRedPaper;
class ZAVRushResult;
class ZAVUser;

namespace kovaline {

// The client's red-packet and friends endpoints: make_redpaper, get_red_packet,
// get_redpaper_detials, get_user_list, get_redpaper_records, send_redpaper, rush_red_paper and
// acknowledge. `ZAVApi` offers them as its operations.
class RedPacketRequests {
public:
    static void make_redpaper(const std::shared_ptr<ZAVApi>& api, const std::string& trans_token,
        const std::string& lucky_number, const std::string& lucky_balance, const std::string& flow_type,
        const std::optional<std::string>& message, int32_t lucky_type, ZAVTextHandler handler);
    static void get_red_packet(const std::shared_ptr<ZAVApi>& api, ZAVApiHandler<std::shared_ptr<ZAVGetRedPaper>> handler);
    static void get_redpaper_detials(const std::shared_ptr<ZAVApi>& api, const std::shared_ptr<ZAVRedPaper>& redPaper,
        ZAVApiHandler<std::shared_ptr<ZAVRedPaper>> handler);
    // `contacts` is taken by value so a caller can move its vector in, as `ZAVApi::get_user_list`
    // does.
    static void get_user_list(const std::shared_ptr<ZAVApi>& api, std::vector<std::shared_ptr<AddBookWrap>> contacts,
        ZAVListHandler<ZAVUser> handler);
    static void get_redpaper_records(const std::shared_ptr<ZAVApi>& api, bool isSend, int32_t page_num,
        int32_t page_count, ZAVListHandler<ZAVRedPaper> handler);
    static void send_redpaper(const std::shared_ptr<ZAVApi>& api, const std::string& lucky_serial,
        const std::vector<std::shared_ptr<ZAVUser>>& list, ZAVPlainHandler handler);
    // There is no password parameter: `ZAVApi::rush_red_paper` drops its `pwd` argument before
    // forwarding to this function.
    static void rush_red_paper(const std::shared_ptr<ZAVApi>& api, const std::string& lucky_serial,
        bool isAccountOrUser, ZAVApiHandler<std::shared_ptr<ZAVRushResult>> handler);
    // The handler receives raw JSON rather than a model type, so its reader must interpret the
    // reply itself.
    static void acknowledge(const std::shared_ptr<ZAVApi>& api, const std::string& lucky_serial,
        const std::string& content, ZAVApiHandler<nlohmann::json> handler);
};

}
