#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The one random generator of the game, seedable so runs can repeat.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static std::string NewGuid();
    static std::mt19937_64& Generator();
};

}  // namespace engine
