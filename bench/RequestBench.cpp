// Requests through the service client against bare libcurl POSTs of the same bodies to the
// same loopback stand-in service: a small one (the data bank) and a 1 MB list reply (the flow
// records), which the reference also parses.

#include "bench/SideBySide.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/net/HttpRequest.h"
#include "service/lib/StandInService.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

constexpr double kReplyBoundSeconds = 30;
constexpr std::size_t kListReplyBytes = 1024 * 1024;

// Runs the main loop until the client's handler has run.
template <class Start>
bool answered(Start&& start)
{
    bool done = false;
    start(done);
    return NSRunLoop::mainRunLoop().runUntil([&] { return done; }, kReplyBoundSeconds);
}

// The stand-in service on loopback with its first subscriber logged in, as after a login.
class LoggedInService {
public:
    LoggedInService()
    {
        if (!service_.start())
            return;
        ZAVApiUtil::setServiceBaseUrl(service_.baseUrl());
        answered([](bool& done) {
            std::make_shared<ZAVApi>()->login("13300000001", "Kova2026", false, false, "KOVA",
                [&done](int32_t code, const std::optional<std::string>&, std::shared_ptr<ZAVLoginInfo> user) {
                    if (code == 200)
                        ZAVContext::sharedContext()->setUser(std::move(user));
                    done = true;
                });
        });
    }

    bool ready() const { return ZAVContext::sharedContext()->isLogined(); }
    kovaline::StandInService& service() { return service_; }

    // The address and form body of the last request the service received.
    std::pair<std::string, std::string> lastRequest() const
    {
        const auto request = service_.requests().back();
        kovaline::HttpFields fields(request.fields.begin(), request.fields.end());
        return { service_.baseUrl() + request.endpoint + "/", kovaline::HttpRequest::formBody(fields) };
    }

private:
    kovaline::StandInService service_;
};

// One libcurl handle posting one body again and again, keeping its connection as the client's
// multi handle does.
class BarePost {
public:
    BarePost(const std::string& url, const std::string& body)
        : easy_(curl_easy_init(), &curl_easy_cleanup)
        , body_(body)
    {
        curl_easy_setopt(easy_.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body_.size()));
        curl_easy_setopt(easy_.get(), CURLOPT_POSTFIELDS, body_.c_str());
        curl_easy_setopt(easy_.get(), CURLOPT_WRITEFUNCTION, &BarePost::append);
        curl_easy_setopt(easy_.get(), CURLOPT_WRITEDATA, &reply_);
    }

    const std::string& post()
    {
        reply_.clear();
        curl_easy_perform(easy_.get());
        return reply_;
    }

private:
    static size_t append(char* data, size_t size, size_t count, void* reply)
    {
        static_cast<std::string*>(reply)->append(data, size * count);
        return size * count;
    }

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_;
    std::string body_;
    std::string reply_;
};

// A flow-records reply of about `bytes`, records as the service writes them.
std::string flowRecordsReply(std::size_t bytes)
{
    auto records = nlohmann::json::array();
    std::size_t size = 0;
    for (int index = 0; size < bytes; ++index) {
        nlohmann::json record { { "poolResource", 3 }, { "flowNumber", 1024 * (index % 50 + 1) },
            { "restFlowNum", 204800 - index }, { "giverHead", "upload/head/13300000002.jpg" },
            { "giverId", "13300000002" }, { "giverName", "李雷" }, { "content", "送你一点流量，月底别停机" },
            { "flowType", "gnll" }, { "time", "2026-12-" + std::to_string(index % 28 + 1) + " 10:00:00" } };
        size += record.dump().size() + 1;
        records.push_back(std::move(record));
    }
    return nlohmann::json { { "status", 200 }, { "message", "查询成功" }, { "result", records } }.dump();
}

void BM_SmallRequest(benchmark::State& state)
{
    LoggedInService session;
    if (!session.ready())
        return state.SkipWithError("the stand-in service did not log the subscriber in");
    auto getFlowbank = [](bool& done) {
        std::make_shared<ZAVApi>()->get_flowbank(
            [&done](int32_t, const std::optional<std::string>&, std::shared_ptr<ZAVFlowBank>) { done = true; });
    };
    answered(getFlowbank);
    const auto [url, body] = session.lastRequest();
    BarePost bare(url, body);
    kovaline::SideBySide side(state);
    for (auto _ : state)
        side.run([&] { answered(getFlowbank); }, [&] { benchmark::DoNotOptimize(bare.post().size()); });
    side.report();
}

void BM_ListReply(benchmark::State& state)
{
    LoggedInService session;
    if (!session.ready())
        return state.SkipWithError("the stand-in service did not log the subscriber in");
    const auto reply = kovaline::ScriptedReply::withBody(flowRecordsReply(kListReplyBytes), "application/json");
    std::size_t records = 0;
    auto getFlowRecords = [&records](bool& done) {
        std::make_shared<ZAVApi>()->get_flow_records(1, 10, true,
            [&](int32_t, const std::optional<std::string>&, std::optional<std::vector<std::shared_ptr<ZAVFlowRecord>>> list) {
                records = list ? list->size() : 0;
                done = true;
            });
    };
    session.service().scriptNext("get_flow_records", reply);
    answered(getFlowRecords);
    const auto [url, body] = session.lastRequest();
    BarePost bare(url, body);
    kovaline::SideBySide side(state);
    for (auto _ : state) {
        session.service().scriptNext("get_flow_records", reply);
        session.service().scriptNext("get_flow_records", reply);
        side.run([&] { answered(getFlowRecords); },
            [&] { benchmark::DoNotOptimize(nlohmann::json::parse(bare.post(), nullptr, false).size()); });
    }
    side.report();
    state.counters["records"] = static_cast<double>(records);
}

}

BENCHMARK(BM_SmallRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListReply)->UseManualTime()->Unit(benchmark::kMillisecond);
