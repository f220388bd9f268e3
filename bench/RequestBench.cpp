// Requests through the service client against bare libcurl POSTs of the same bodies to the
// same loopback stand-in service: a small one (the data bank) and a 1 MB list reply (the flow
// records), which the reference also parses. The small one is also measured against the
// client's own design with nothing else in it: a libcurl multi handle on its own thread, the
// request handed to it and the reply handed back to the main run loop.

#include "bench/PairedRounds.h"
#include "bench/SideBySide.h"
#include "core/api/ZAVApi.h"
#include "core/model/ServiceAddress.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/net/HttpRequest.h"
#include "service/lib/StandInService.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <pthread.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr double kReplyBoundSeconds = 30;
constexpr std::size_t kListReplyBytes = 1024 * 1024;
// The small request's rounds: each sends this many requests from every side, taking turns.
constexpr int kRounds = 30;
constexpr int kRequestsPerRound = 50;
// Names of the network threads, whose CPU time counts as the client's.
constexpr const char* kClientThreadName = "kovaline-http";
constexpr const char* kReferenceThreadName = "bench-multi";
constexpr const char* kSecondReferenceThreadName = "bench-multi-2";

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
        kovaline::ServiceAddress::setBaseUrl(service_.baseUrl());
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

// The client's design and nothing else: a libcurl multi handle driven on its own thread, to
// which the main thread hands one request, and which hands the reply back to the main run loop.
// The request's bytes on the wire are the client's.
class ThreadedMultiPost {
public:
    using Done = std::function<void(std::string&&)>;

    ThreadedMultiPost(const std::string& url, const std::string& body, const char* threadName)
        : multi_(curl_multi_init(), &curl_multi_cleanup)
        , easy_(curl_easy_init(), &curl_easy_cleanup)
        , headers_(curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8"),
              &curl_slist_free_all)
        , body_(body)
    {
        curl_easy_setopt(easy_.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_.get(), CURLOPT_HTTPHEADER, headers_.get());
        curl_easy_setopt(easy_.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body_.size()));
        curl_easy_setopt(easy_.get(), CURLOPT_POSTFIELDS, body_.c_str());
        curl_easy_setopt(easy_.get(), CURLOPT_WRITEFUNCTION, &ThreadedMultiPost::append);
        curl_easy_setopt(easy_.get(), CURLOPT_WRITEDATA, &reply_);
        thread_ = std::thread([this] { work(); });
        pthread_setname_np(thread_.native_handle(), threadName);
    }

    ~ThreadedMultiPost()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_.get());
        thread_.join();
    }
    ThreadedMultiPost(const ThreadedMultiPost&) = delete;
    ThreadedMultiPost& operator=(const ThreadedMultiPost&) = delete;

    // Hands the request over; `done` runs on the main loop with the reply. One at a time.
    void post(Done done)
    {
        {
            std::lock_guard lock(mutex_);
            waiting_ = std::move(done);
        }
        curl_multi_wakeup(multi_.get());
    }

private:
    static size_t append(char* data, size_t size, size_t count, void* reply)
    {
        static_cast<std::string*>(reply)->append(data, size * count);
        return size * count;
    }

    void work()
    {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_)
                    break;
                if (waiting_) {
                    running_ = std::exchange(waiting_, nullptr);
                    reply_.clear();
                    curl_multi_add_handle(multi_.get(), easy_.get());
                }
            }
            int running = 0;
            curl_multi_perform(multi_.get(), &running);
            handBack();
            curl_multi_poll(multi_.get(), nullptr, 0, 1000, nullptr);
        }
        curl_multi_remove_handle(multi_.get(), easy_.get());
    }

    void handBack()
    {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            curl_multi_remove_handle(multi_.get(), easy_.get());
            NSRunLoop::mainRunLoop().post(
                [done = std::move(running_), reply = std::move(reply_)]() mutable { done(std::move(reply)); });
        }
    }

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_;
    std::string body_;
    std::mutex mutex_;
    Done waiting_;
    bool stopping_ = false;
    // Only the network thread works with these.
    Done running_;
    std::string reply_;
    std::thread thread_;
};

// CPU seconds that a thread of this process, found by its name, has run (the scheduler's own
// count, in nanoseconds); 0 when no thread has the name.
double threadCpuSeconds(const std::string& name)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm != name)
            continue;
        double nanoseconds = 0;
        std::ifstream(task.path() / "schedstat") >> nanoseconds;
        return nanoseconds / 1e9;
    }
    return 0;
}

double mainThreadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall and CPU time of one side of the small request: the main thread's CPU while its requests
// run, and its network thread's, if it has one.
struct SideTimes {
    const char* name;
    const char* networkThread;
    std::function<void()> request;
    double mainCpu = 0;
    double networkCpu = 0;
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

// Rounds of small requests from our client, the same-design reference (twice: the second one
// shows how far two identical sides drift apart in this run) and bare libcurl, taking turns
// request by request. Counters: the medians and 90th percentiles over the rounds of our time
// against each reference's, each side's median wall time per request, and each side's CPU
// time per request on its own threads (the in-process service's threads left out).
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
    ThreadedMultiPost sameDesign(url, body, kReferenceThreadName);
    ThreadedMultiPost sameDesignAgain(url, body, kSecondReferenceThreadName);
    auto handOff = [](ThreadedMultiPost& reference) {
        answered([&reference](bool& done) {
            reference.post([&done](std::string&& reply) {
                benchmark::DoNotOptimize(reply.size());
                done = true;
            });
        });
    };
    enum Side : std::size_t { Ours, SameDesign, SameDesignAgain, Bare };
    std::vector<SideTimes> sides {
        { "ours", kClientThreadName, [&] { answered(getFlowbank); } },
        { "same_design", kReferenceThreadName, [&] { handOff(sameDesign); } },
        { "same_design_again", kSecondReferenceThreadName, [&] { handOff(sameDesignAgain); } },
        { "bare", nullptr, [&] { benchmark::DoNotOptimize(bare.post().size()); } },
    };
    kovaline::PairedRounds rounds(sides.size());
    for (auto _ : state) {
        std::vector<double> spent(sides.size(), 0.0);
        std::vector<double> threadCpuBefore;
        for (const auto& side : sides)
            threadCpuBefore.push_back(side.networkThread ? threadCpuSeconds(side.networkThread) : 0);
        for (int request = 0; request < kRequestsPerRound; ++request) {
            for (std::size_t turn = 0; turn < sides.size(); ++turn) {
                auto index = (turn + static_cast<std::size_t>(request)) % sides.size();
                const double cpuStart = mainThreadCpuSeconds();
                const auto start = std::chrono::steady_clock::now();
                sides[index].request();
                spent[index] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                sides[index].mainCpu += mainThreadCpuSeconds() - cpuStart;
            }
        }
        for (std::size_t index = 0; index < sides.size(); ++index) {
            rounds.add(index, spent[index]);
            if (sides[index].networkThread)
                sides[index].networkCpu += threadCpuSeconds(sides[index].networkThread) - threadCpuBefore[index];
        }
        rounds.endRound();
        state.SetIterationTime(spent[Ours]);
    }
    const double requests = static_cast<double>(rounds.rounds()) * kRequestsPerRound;
    state.counters["same_design_median"] = rounds.ratio(Ours, SameDesign, 0.5);
    state.counters["same_design_p90"] = rounds.ratio(Ours, SameDesign, 0.9);
    state.counters["bare_median"] = rounds.ratio(Ours, Bare, 0.5);
    state.counters["bare_p90"] = rounds.ratio(Ours, Bare, 0.9);
    state.counters["drift_median"] = rounds.ratio(SameDesignAgain, SameDesign, 0.5);
    state.counters["drift_p90"] = rounds.ratio(SameDesignAgain, SameDesign, 0.9);
    for (std::size_t index = 0; index < sides.size(); ++index) {
        const std::string name = sides[index].name;
        state.counters[name + "_cpu_us"] = (sides[index].mainCpu + sides[index].networkCpu) / requests * 1e6;
        if (sides[index].networkThread)
            state.counters[name + "_network_cpu_us"] = sides[index].networkCpu / requests * 1e6;
        state.counters[name + "_us"] = rounds.time(index, 0.5) / kRequestsPerRound * 1e6;
    }
    state.counters["rounds"] = static_cast<double>(rounds.rounds());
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

BENCHMARK(BM_SmallRequest)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListReply)->UseManualTime()->Unit(benchmark::kMillisecond);
