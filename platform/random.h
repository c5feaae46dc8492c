#pragma once
// The process-wide pseudo-random generator and local generators that follow
// the same sequence.
//
// Each draw sets seed := seed * 134775813 + 1 (mod 2^32); a draw below n is
// the high 32 bits of the 64-bit product n * seed (a draw below 0 or 0 gives
// 0 and still advances). The shared seed starts at 0 in every run.
//
// The shared seed is one atomic advanced by compare-and-swap, so draws from
// two threads never tear and each gets its own step of the sequence. A
// procedure that needs a fixed seed uses a TLocalRandom started at that seed
// instead of setting the shared one: it draws the same numbers and leaves
// the shared sequence untouched, also when it fails.

#include <cstdint>

inline constexpr std::uint32_t kRandMultiplier = 134775813u;

constexpr std::uint32_t NextSeed(std::uint32_t seed) { return seed * kRandMultiplier + 1u; }

// A draw below n from an already advanced seed.
constexpr std::int32_t DrawBelow(std::uint32_t advancedSeed, std::int32_t n)
{
    if (n <= 0)
        return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * advancedSeed) >> 32);
}

// The seed after k steps, in O(log k): seed * a^k + (a^k - 1) / (a - 1).
std::uint32_t SeedAfter(std::uint32_t seed, std::uint64_t steps);

// Shared generator.
std::uint32_t RandSeed();
void SetRandSeed(std::uint32_t seed);
std::int32_t Random(std::int32_t n);
// Takes `count` consecutive steps of the shared sequence at once and returns
// the seed before the first of them; the caller replays them with a
// TLocalRandom started there. Lets a builder that needs k draws take them
// as one block even while another thread draws too.
std::uint32_t ReserveDraws(std::uint64_t count);

class TLocalRandom {
public:
    explicit TLocalRandom(std::uint32_t seed) : seed_(seed) {}
    std::int32_t Random(std::int32_t n)
    {
        seed_ = NextSeed(seed_);
        return DrawBelow(seed_, n);
    }
    std::uint32_t Seed() const { return seed_; }

private:
    std::uint32_t seed_;
};
