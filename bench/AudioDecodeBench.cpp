// How much faster than real time the players decode: a 60-second MP3 read from a file through
// the queue player's loading path, measured against its own duration.
#include "platform/audio/AVPlayerItem.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/Mp3Encoder.h"
#include "platform/foundation/NSRunLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kSeconds = 60;

std::string toneMp3()
{
    // Interleaved stereo, two int16 values per frame: 44100 × 60 × 2 = 5,292,000 samples.
    std::vector<int16_t> samples(static_cast<std::size_t>(kSampleRate) * kSeconds * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        // A 440 Hz sine at 16000, within int16's range; both channels get the same value.
        const auto value = static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / kSampleRate));
        samples[2 * i] = samples[2 * i + 1] = value;
    }
    kovaline::Mp3Encoder encoder(kSampleRate, 2, 128);
    // encode takes the frame count, half the sample count; finish's bytes are appended to complete
    // the stream.
    std::string bytes = encoder.encode(samples.data(), samples.size() / 2);
    return bytes + encoder.finish();
}

const std::string& mp3()
{
    // A function-local static, so the minute of audio is encoded once, on the first call, and
    // shared by both benchmarks.
    static const std::string bytes = toneMp3();
    return bytes;
}

void reportRatio(benchmark::State& state)
{
    // kIsRate divides by elapsed time: audio seconds decoded per wall second, so 10 iterations in
    // 2 s report 60 × 10 / 2 = 300.
    state.counters["realtime_ratio"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_DecodeInMemory(benchmark::State& state)
{
    // Forces the one-time encoding before the timed loop starts.
    mp3();
    for (auto _ : state)
        benchmark::DoNotOptimize(kovaline::Mp3Decoder::decodeAll(mp3()));
    reportRatio(state);
}
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayerItemLoadsFile(benchmark::State& state)
{
    const auto path = (std::filesystem::temp_directory_path() / "kovaline-bench-tone.mp3").string();
    // The temporary stream is destroyed, and so flushed and closed, at the end of this statement,
    // before any item opens the file.
    std::ofstream(path, std::ios::binary) << mp3();
    auto& loop = NSRunLoop::mainRunLoop();
    for (auto _ : state) {
        auto item = AVPlayerItem::playerItemWithURL("file://" + path);
        loop.runUntil([] { return AVPlayerItem::loadingCount() == 0; }, 60);
        if (item->status() != AVPlayerItemStatusReadyToPlay)
            state.SkipWithError("the item did not load");
    }
    std::filesystem::remove(path);
    reportRatio(state);
}
BENCHMARK(BM_PlayerItemLoadsFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}
