#pragma once

#include "core/api/ZAVApiHandler.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AddBookWrap;
class ZAVCheckPhoneResult;
class ZAVFlowBank;
class ZAVFlowRecord;
class ZAVFlowType;
class ZAVFlows;
class ZAVGetRedPaper;
class ZAVLastMonth;
class ZAVLoginInfo;
class ZAVRedPaper;
class ZAVRushResult;
class ZAVUser;

// The service client: one operation per service endpoint. Make a fresh instance for every call;
// the pending request keeps it alive until its handler has run.
//
//     std::make_shared<ZAVApi>()->login(phone, password, false, false, "KOVA",
//         [](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVLoginInfo> user) {
//             if (code == 200) ZAVPageFlow::sharedPageflow()->loginFlowWithUser(user, password, true);
//         });
//
// The request frame that every operation shares is `kovaline::ZAVApiFrame`; the operations are
// written by domain in `AccountRequests`, `ProfileRequests`, `BankRequests` and `RedPacketRequests`.
class ZAVApi : public NSObject {
public:
    // Device, registration and login.
    void get_phone_numberWithHanlder(ZAVLoginHandler handler = nullptr);
    void varify_phone_valid(const std::string& phone, ZAVApiHandler<nlohmann::json> handler);
    void regist(const std::string& phone, const std::string& verificationcode, const std::string& loginpassword,
        const std::string& paypassword, const std::optional<std::string>& nickName, bool autotrans, ZAVLoginHandler handler);
    void login(const std::string& phone, const std::optional<std::string>& password, bool isVCodeMode, bool isLogout,
        const std::string& sessionId, ZAVLoginHandler handler);
    void gesture_login(const std::optional<std::string>& pattern, ZAVLoginHandler handler);
    void gestureLogin(const std::optional<std::string>& pattern, ZAVLoginHandler handler);

    // Passwords, SMS codes, phone checks and profile.
    void changepassword(const std::string& phone, const std::string& verificationcode, const std::string& password,
        int32_t type, ZAVPlainHandler handler);
    void getmessagecode(const std::string& phone, int32_t type, const std::optional<std::string>& msgCode,
        ZAVTextHandler handler);
    void getrandompsw(const std::string& phone, ZAVApiHandler<nlohmann::json> handler);
    void varify_phone_query(const std::string& phone, ZAVApiHandler<std::shared_ptr<ZAVCheckPhoneResult>> handler);
    void modify_user_info(const std::string& nickname, ZAVTextHandler handler);
    // Hands over the avatar's full address when the reply names a path, else the reply's "result".
    void uploading_head_portrait(const std::string& jpegData, ZAVApiHandler<nlohmann::json> handler);
    void autotrans(bool on, ZAVTextHandler handler);
    void gesture_password(const std::optional<std::string>& oldGesturePwd, const std::optional<std::string>& newGesturePwd,
        int32_t action, ZAVTextHandler handler);

    // Data bank, usable data and giving. Amounts are whole megabytes; requests carry them times 1024.
    void get_flowbank(ZAVApiHandler<std::shared_ptr<ZAVFlowBank>> handler);
    void get_flowaccount(ZAVApiHandler<std::shared_ptr<ZAVFlows>> handler);
    void flowtobank(ZAVListHandler<ZAVLastMonth> handler);
    void flow_extraction(int64_t megabytes, const std::shared_ptr<ZAVFlowType>& type, const std::string& trade_pwd,
        ZAVPlainHandler handler);
    void flow_give(const std::string& phone, const std::string& pwd, int64_t flow_number, const std::string& flow_type,
        const std::optional<std::string>& message, bool isNewBee, ZAVPlainHandler handler);
    void get_flow_records(int32_t page_number, int32_t page_count, bool isRecieve,
        ZAVListHandler<ZAVFlowRecord> handler);
    // Sends nothing and never calls the handler.
    void give_flow_list(int32_t page_number, int32_t page_count, ZAVPlainHandler handler);

    // Red packets and friends.
    void make_redpaper(const std::string& trans_token, const std::string& lucky_number, const std::string& lucky_balance,
        const std::string& flow_type, const std::optional<std::string>& message, int32_t lucky_type,
        ZAVTextHandler handler);
    void get_red_packet(ZAVApiHandler<std::shared_ptr<ZAVGetRedPaper>> handler);
    // Replaces the packet's grabs with those of the reply, then hands the same packet over.
    void get_redpaper_detials(const std::shared_ptr<ZAVRedPaper>& redPaper,
        ZAVApiHandler<std::shared_ptr<ZAVRedPaper>> handler);
    void get_user_list(std::vector<std::shared_ptr<AddBookWrap>> contacts,
        ZAVListHandler<ZAVUser> handler);
    void get_redpaper_records(bool isSend, int32_t page_num, int32_t page_count,
        ZAVListHandler<ZAVRedPaper> handler);
    void send_redpaper(const std::string& lucky_serial, const std::vector<std::shared_ptr<ZAVUser>>& list,
        ZAVPlainHandler handler);
    // A grab takes no password: `pwd` is never sent, and callers pass `kGrabPassword`.
    static constexpr const char* kGrabPassword = "KOVA";
    void rush_red_paper(const std::string& lucky_serial, bool isAccountOrUser, const std::string& pwd,
        ZAVApiHandler<std::shared_ptr<ZAVRushResult>> handler);
    void acknowledge(const std::string& lucky_serial, const std::string& content, ZAVApiHandler<nlohmann::json> handler);

    // The status table: when the status is listed, answers the block with the negated status and
    // the table's text (then, for 206 with the check on, the forced log-out) and returns true.
    using StatusBlock = ZAVStatusBlock;
    bool checkGlobelError(const nlohmann::json& status, const std::optional<std::string>& message,
        bool checkLoginStatus, const StatusBlock& block);
    // "time": the first 13 characters of the millisecond epoch time.
    std::string getCurrentTimeStamp() const;
    // The object as pretty-printed JSON text; none, with a log line, when it cannot be written.
    std::optional<std::string> DataTOjsonString(const nlohmann::json& object) const;
    std::optional<nlohmann::json> dictionaryWithJsonString(const std::optional<std::string>& text) const;

private:
};
