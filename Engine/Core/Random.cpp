/*
 * Draws numbers and GUIDs from one shared generator, so each draw shifts the ones after it. The
 * starting seed is fixed, which makes a run that never calls InitState repeat as well.
 */
#include "Engine/Core/Random.h"

#include <cstdio>

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(0x7ea71e5ull);
    return generator;
}

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the generator does not advance.
    if (maxExclusive <= min) return min;
    // The distribution includes both bounds, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(min, maxExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> distribution(min, max);
    return distribution(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::string Random::NewGuid() {
    std::uint64_t high = Generator()();
    std::uint64_t low = Generator()();
    // Version 4, variant 1, as a GUID reads.
    high = (high & 0xffffffffffff0fffull) | 0x0000000000004000ull;
    // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3fffffffffffffffull) | 0x8000000000000000ull;
    char buffer[37];
    std::snprintf(buffer, sizeof buffer, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull));
    return buffer;
}

}  // namespace engine
