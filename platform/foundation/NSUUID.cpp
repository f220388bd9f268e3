/*
 * Builds random version-4 identifiers from one process-wide 64-bit Mersenne Twister, seeded from
 * two random-device draws and shared under a mutex.
 */
#include "platform/foundation/NSUUID.h"

#include <fmt/format.h>

#include <cstdint>
#include <mutex>
#include <random>

std::string NSUUID::UUIDString()
{
    static std::mutex mutex;
    static std::mt19937_64 random { [] {
        std::random_device device;
        return static_cast<std::uint64_t>(device()) << 32 | device();
    }() };
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    {
        std::lock_guard lock(mutex);
        high = random();
        low = random();
    }
    // Sets the third group's first digit to 4. The next line sets low's top two bits to binary 10,
    // so the fourth group starts with 8, 9, A or B.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:08X}-{:04X}-{:04X}-{:04X}-{:012X}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF, low >> 48,
        low & 0xFFFFFFFFFFFFull);
}
