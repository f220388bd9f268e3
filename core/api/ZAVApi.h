#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/net/HttpClient.h"

#include <nlohmann/json.hpp>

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

// The completion of every client operation: a code, a message (may be none) and the endpoint's
// result (may be empty), called once on the main thread.
template <class Result>
using ZAVApiHandler = std::function<void(int32_t code, const std::optional<std::string>& message, Result result)>;
using ZAVLoginHandler = ZAVApiHandler<std::shared_ptr<ZAVLoginInfo>>;
// For the operations that hand over no result.
using ZAVPlainHandler = ZAVApiHandler<std::nullptr_t>;
// For the operations that hand over the reply's "result" as text (none without a "result").
using ZAVTextHandler = ZAVApiHandler<std::optional<std::string>>;
// For the operations that hand over a list: none when the status table answered or the request failed.
template <class Record>
using ZAVListHandler = ZAVApiHandler<std::optional<std::vector<std::shared_ptr<Record>>>>;

// The service client: one operation per service endpoint. Make a fresh instance for every call;
// the pending request keeps it alive until its handler has run.
//
//     std::make_shared<ZAVApi>()->login(phone, password, false, false, "KOVA",
//         [](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVLoginInfo> user) {
//             if (code == 200) ZAVPageFlow::sharedPageflow()->loginFlowWithUser(user, password, true);
//         });
class ZAVApi : public NSObject {
public:
    // How a request is made and its reply read.
    enum class Variant {
        Manager,            // form POST, 15 s, JSON, text and HTML reply types
        ManagerJsonTypes,   // form POST, 15 s, the JSON reader's reply types
        Multipart,          // multipart POST, 60 s, the JSON reader's reply types
        HandBuilt,          // form POST with "Charset", 60 s, the JSON reader's reply types
        HandBuiltTextReply, // as HandBuilt, any reply type, the body read as JSON text by the client
    };
    // Raw: the status as it came. Normalised: 0 gives 1, 200 stays, any other s gives -|s|.
    enum class CodeMode { Raw, Normalised };

    static constexpr double kManagerTimeoutSeconds = 15;
    static constexpr double kDefaultTimeoutSeconds = 60;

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
    void get_user_list(const std::vector<std::shared_ptr<AddBookWrap>>& contacts,
        ZAVListHandler<ZAVUser> handler);
    void get_redpaper_records(bool isSend, int32_t page_num, int32_t page_count,
        ZAVListHandler<ZAVRedPaper> handler);
    void send_redpaper(const std::string& lucky_serial, const std::vector<std::shared_ptr<ZAVUser>>& list,
        ZAVPlainHandler handler);
    void rush_red_paper(const std::string& lucky_serial, bool isAccountOrUser, const std::string& pwd,
        ZAVApiHandler<std::shared_ptr<ZAVRushResult>> handler);
    void acknowledge(const std::string& lucky_serial, const std::string& content, ZAVApiHandler<nlohmann::json> handler);

    // The status table: when the status is listed, answers the block with the negated status and
    // the table's text (then, for 206 with the check on, the forced log-out) and returns true.
    using StatusBlock = std::function<void(int32_t code, const std::optional<std::string>& message)>;
    bool checkGlobelError(const nlohmann::json& status, const std::optional<std::string>& message,
        bool checkLoginStatus, const StatusBlock& block);
    // The table's text for a status (by absolute value), none when the status is not listed.
    static std::optional<std::string> statusText(int64_t status);
    // "time": the first 13 characters of the millisecond epoch time.
    std::string getCurrentTimeStamp() const;
    // The object as pretty-printed JSON text; none, with a log line, when it cannot be written.
    std::optional<std::string> DataTOjsonString(const nlohmann::json& object) const;
    std::optional<nlohmann::json> dictionaryWithJsonString(const std::optional<std::string>& text) const;

    // The code handed to a handler for a status.
    static int32_t code(CodeMode mode, int64_t status);
    // The fields in token order followed by "time" and "token"; `unsigned` fields are sent
    // without entering the token.
    kovaline::HttpFields signedFields(kovaline::HttpFields fieldsInTokenOrder, kovaline::HttpFields unsignedFields = {}) const;

protected:
    // One request under way: the operation that sent it, its address, fields and variant.
    struct Call {
        std::string operation;
        std::string url;
        kovaline::HttpFields fields;
        Variant variant = Variant::Manager;
        std::vector<kovaline::HttpFilePart> files;
        // The variant's time-out unless set.
        std::optional<double> timeoutSeconds;
        std::string cannotConnectText = "Could not connect to the server.";
        std::string notFoundText = "API not found";
        // The address as log lines show it, when the address itself carries a secret.
        std::optional<std::string> loggedUrl;
        // Whether a failure logs the error's detail line.
        bool logsErrorDetail = true;
        // The text of a bad HTTP status, for the one endpoint that answers it with its own code.
        std::optional<std::string> badStatusText;
        // Put before the request-address and "error:" lines by the endpoint that names itself in them.
        std::string logPrefix;
    };
    // One reply read into the envelope's members.
    struct Reply {
        nlohmann::json object;
        std::optional<std::string> bodyText;
        nlohmann::json status;
        int64_t statusValue = 0;
        std::optional<std::string> message;
        nlohmann::json result;
    };
    using OnReply = std::function<void(const Reply&)>;
    using OnFailure = std::function<void(int32_t code, const std::string& message)>;

    Call call(const std::string& operation, const std::string& endpoint, kovaline::HttpFields fieldsInTokenOrder,
        kovaline::HttpFields unsignedFields = {}) const;
    void send(const Call& call, OnReply onReply, OnFailure onFailure);
    static kovaline::HttpRequest request(const Call& call);

private:
    static void log(const Call& call, const std::string& message);
    nlohmann::json textReplyObject(const std::optional<std::string>& body) const;
    void failed(const Call& call, const kovaline::HttpReply& reply, const kovaline::HttpError& error, const OnFailure& onFailure);
    template <class Result>
    void answer(const Call& call, const Reply& reply, CodeMode mode, bool checkLoginStatus,
        const ZAVApiHandler<Result>& handler, Result result);
    template <class Result>
    bool answeredByStatusTable(const Call& call, const Reply& reply, bool checkLoginStatus, const ZAVApiHandler<Result>& handler);
    void refreshDeviceUser(std::function<void()> then);
    // Sends the call and answers the handler with the result built from the reply, in the frame's
    // order: reply log lines, result, status table, handler.
    // One reply log line: the prefix followed by the reply object, or by the body text.
    struct ReplyLine {
        std::string prefix;
        bool bodyText = false;
    };
    template <class Result>
    void exchange(const Call& call, CodeMode mode, bool checkLoginStatus, std::vector<ReplyLine> replyLines,
        std::function<Result(const Reply&)> makeResult, ZAVApiHandler<Result> handler);
    std::shared_ptr<ZAVApi> self();
};
