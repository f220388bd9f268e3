// The data bank read from its reply text into the model, against parsing the text alone.

#include "bench/SideBySide.h"
#include "core/model/ZAVFlowBank.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

// A bank reply of `entries` entries spread over the flow types, as the service writes it.
std::string bankReply(int entries)
{
    static const char* const kTypes[] = { "bdll", "gnll", "gjll", "gnhmll", "dx", "yy", "bdhmll" };
    auto list = nlohmann::json::array();
    for (int index = 0; index < entries; ++index) {
        const int month = index % 12 + 1;
        list.push_back({ { "type", kTypes[index % 7] }, { "flow_number", 1024.0 * (index % 40 + 1) },
            { "startTime", 20260000 + month * 100 + 1 }, { "endTime", 20270000 + month * 100 + 1 },
            { "can_present", index % 3 ? "0" : "1" }, { "can_exchange", "0" }, { "can_transfer", "0" } });
    }
    nlohmann::json result { { "time", 20261212 }, { "giving", 0 }, { "given", 2048 }, { "total_pre_send", 0 }, { "list", list } };
    return nlohmann::json { { "status", 200 }, { "message", "查询成功" }, { "result", result } }.dump();
}

void BM_BankReader(benchmark::State& state)
{
    const auto text = bankReply(static_cast<int>(state.range(0)));
    kovaline::SideBySide side(state);
    for (auto _ : state) {
        side.run(
            [&] {
                const auto reply = nlohmann::json::parse(text, nullptr, false);
                benchmark::DoNotOptimize(ZAVFlowBank::fromJSON(reply["result"]));
            },
            [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false).size()); });
    }
    side.report();
}

}

BENCHMARK(BM_BankReader)->Arg(20)->Arg(500)->Arg(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
