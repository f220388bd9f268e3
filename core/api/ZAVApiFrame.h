#pragma once

#include "core/api/ZAVApiHandler.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpReply.h"
#include "platform/net/HttpRequest.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// The frame that every service request shares: the signed fields, the request variants, the
// reading of the reply envelope, the status table with its forced log-out, the transport
// failures and the log lines. The endpoints (account, profile, bank and red-packet requests) give
// only what is particular to them.
//
//     auto call = ZAVApiFrame::call("get_flowbank", "get_flowbank", { { "phone", phone } });
//     ZAVApiFrame::exchange<std::shared_ptr<ZAVFlowBank>>(api, call, ZAVApiFrame::CodeMode::Raw, true,
//         { { "get_flowbank returnContent: " } },
//         [](const ZAVApiFrame::Reply& reply) { return ZAVFlowBank::fromJSON(reply.result()); }, handler);
class ZAVApiFrame {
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
    static constexpr int64_t kStatusOk = 200;
    static constexpr int64_t kStatusFailed = 201;
    static constexpr int64_t kStatusSessionInvalid = 206;
    // Sent where a request has no value of its own for a field.
    static constexpr const char* kPlaceholder = "KOVA";

    // One request: the operation that sends it (for log lines), its address, fields and variant.
    struct Call {
        std::string operation;
        std::string url;
        HttpFields fields;
        Variant variant = Variant::Manager;
        std::vector<HttpFilePart> files;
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

    // One reply: the envelope (null for a text reply that is not JSON), the body as it came, and
    // the envelope's members as the frame reads them.
    struct Reply {
        nlohmann::json object;
        std::optional<std::string> bodyText;
        int64_t statusValue = 0;
        std::optional<std::string> message;

        // The members as they came; null when missing.
        const nlohmann::json& status() const;
        const nlohmann::json& result() const;
    };

    using OnReply = std::function<void(Reply&&)>;
    using OnFailure = std::function<void(int32_t code, const std::string& message)>;
    using StatusBlock = ZAVStatusBlock;

    // One reply log line: the prefix followed by the masked envelope, or by the body as it came.
    struct ReplyLine {
        std::string prefix;
        bool bodyText = false;
    };

    // A call of the endpoint: its address with the closing "/", and the fields signed.
    static Call call(std::string operation, const std::string& endpoint, HttpFields fieldsInTokenOrder,
        HttpFields unsignedFields = {});
    // The fields in token order followed by "time" and "token"; the unsigned fields are sent
    // without entering the token.
    static HttpFields signedFields(HttpFields fieldsInTokenOrder, HttpFields unsignedFields = {});
    // "time": the first 13 characters of the millisecond epoch time.
    static std::string timeStamp();
    // The HTTP request of the call, as its variant makes it.
    static HttpRequest request(const Call& call);

    // Sends the call. Later, on the main queue, exactly one of the two callbacks runs: the reply
    // read as an envelope, or the failure's code and text (after its log lines). The owner is kept
    // alive until then.
    static void send(std::shared_ptr<const void> owner, const Call& call, OnReply onReply, OnFailure onFailure);
    static void send(std::shared_ptr<const void> owner, std::shared_ptr<const Call> call, OnReply onReply, OnFailure onFailure);

    // The envelope read from the HTTP reply, whose JSON it takes over and whose body it keeps only
    // on success (a large reply is moved, never copied); a failure when the reply is outside the
    // protocol.
    static std::optional<HttpError> readEnvelope(const Call& call, HttpReply& httpReply, Reply& reply);

    // The code handed to a handler for a status.
    static int32_t code(CodeMode mode, int64_t status);
    // The table's text for a status (by absolute value), none when the status is not listed.
    static std::optional<std::string> statusText(int64_t status);
    // The status table: when the status is listed, answers the block with the negated status and
    // the table's text (then, for 206 with the check on, the forced log-out) and returns true.
    static bool checkStatusTable(const nlohmann::json& status, bool checkLoginStatus, const StatusBlock& block);
    // The status table on a reply; when it answered, the reply's address and body are logged.
    template <class Result>
    static bool answeredByStatusTable(const Call& call, const Reply& reply, bool checkLoginStatus,
        const ZAVApiHandler<Result>& handler)
    {
        StatusBlock block;
        if (handler)
            block = [&handler](int32_t code, const std::optional<std::string>& message) { handler(code, message, Result {}); };
        if (!checkStatusTable(reply.status(), checkLoginStatus, block))
            return false;
        logAnsweredReply(call, reply);
        return true;
    }

    // Sends the call and answers the handler in the frame's order: the reply lines, the result
    // made from the reply, the status table, then the handler with the code in the mode. A failure
    // answers the code and text with an empty result.
    template <class Result>
    static void exchange(std::shared_ptr<const void> owner, const Call& call, CodeMode mode, bool checkLoginStatus,
        std::vector<ReplyLine> replyLines, std::function<Result(const Reply&)> makeResult, ZAVApiHandler<Result> handler)
    {
        // The call is made once and shared by the request and the reply's reading.
        auto kept = std::make_shared<const Call>(call);
        send(
            std::move(owner), kept,
            [kept, mode, checkLoginStatus, replyLines = std::move(replyLines), makeResult = std::move(makeResult),
                handler](const Reply& reply) {
                logReply(*kept, reply, replyLines);
                auto result = makeResult(reply);
                if (answeredByStatusTable(*kept, reply, checkLoginStatus, handler))
                    return;
                handler(code(mode, reply.statusValue), reply.message, std::move(result));
            },
            [handler](int32_t code, const std::string& message) { handler(code, message, Result {}); });
    }

    // As exchange, for a reply too large to read on the main thread: the reply lines and the result
    // are made on a background queue, where the reply is released; the status table and the handler
    // follow on the main queue. May be called from any thread.
    template <class Result>
    static void exchangeAway(std::shared_ptr<const void> owner, const Call& call, CodeMode mode, bool checkLoginStatus,
        std::vector<ReplyLine> replyLines, std::function<Result(const Reply&)> makeResult, ZAVApiHandler<Result> handler)
    {
        send(
            std::move(owner), call,
            [call = described(call), mode, checkLoginStatus, replyLines, makeResult, handler](Reply&& reply) {
                // The handler may hold a screen: each copy is moved on, so that none is released
                // away from the main thread.
                DispatchQueue::global().async([call, mode, checkLoginStatus, replyLines, makeResult, handler,
                                                  reply = std::move(reply)]() mutable {
                    logReply(call, reply, replyLines);
                    auto result = makeResult(reply);
                    DispatchQueue::main().async([call = std::move(call), mode, checkLoginStatus, handler = std::move(handler),
                                                    status = statusPart(std::move(reply)), result = std::move(result)]() mutable {
                        if (answeredByStatusTable(call, status, checkLoginStatus, handler))
                            return;
                        handler(code(mode, status.statusValue), status.message, std::move(result));
                    });
                });
            },
            [handler](int32_t code, const std::string& message) { handler(code, message, Result {}); });
    }

    // The session values of the logged-in user as requests carry them; empty texts when nobody
    // is logged in.
    struct SessionFields {
        std::string phone;
        std::string session;
        std::string prdInstId;
        int32_t isPrepay = 0;
    };
    static SessionFields sessionFields();

    // The reply's "result" as text: a text as it is, a number in decimal, "<null>" for JSON null,
    // other values as JSON text; none without a "result".
    static std::optional<std::string> resultText(const Reply& reply);

    // A DEBUG line tagged with the call's operation.
    static void log(const Call& call, const std::string& message);
    // The value with its secrets masked, as JSON text for a log line.
    static std::string masked(const nlohmann::json& value);
    // The object as pretty-printed JSON text, bytes that are not UTF-8 written as U+FFFD.
    static std::optional<std::string> jsonText(const nlohmann::json& object);

private:
    // The call without its fields and files: what reading its reply needs (a large list is not
    // copied again).
    static Call described(const Call& call);
    // What the status table and the handler read of a reply: its status and message, and its body
    // when the table lists the status (for the table's log line).
    static Reply statusPart(Reply&& reply);
    static void logReply(const Call& call, const Reply& reply, const std::vector<ReplyLine>& lines);
    static void logAnsweredReply(const Call& call, const Reply& reply);
};

}
