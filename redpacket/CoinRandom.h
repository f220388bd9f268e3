#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace kovaline {

// The random source of the packet animations' coins: unpredictable by default, repeatable once
// seeded (tests seed it to know the sizes and reaches drawn).
class CoinRandom {
public:
    static std::shared_ptr<CoinRandom> shared();

    CoinRandom();
    void seed(uint32_t seed) { engine_.seed(seed); }
    // The next 32-bit random number.
    uint32_t next() { return static_cast<uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

}
