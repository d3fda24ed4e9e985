#pragma once
// The sound generator's synthesis: effect clips built from layers (oscillators, noise, inharmonic "metal"
// partials) with envelopes, pitch sweeps, note sequences and filters, and a looping music track built from a
// chord progression and a pentatonic melody. Everything is deterministic: the same recipe gives the same bytes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace SfxGen {

using Json = nlohmann::json;

/// A recipe mistake: names the clip and what is wrong.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Small seeded generator (xorshift64*): the same on every platform, unlike std's distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next();
    double Uniform();  ///< [0, 1)
    int Below(int n);  ///< [0, n)

private:
    uint64_t state;
};

/// Renders one clip of the recipe to mono samples in -1..1, normalised to its peak level.
std::vector<float> RenderClip(const std::string& name, const Json& clip, int sampleRate);

/// The peak level a clip asks for (dBFS): its "peakDb", else -14 for music and -6 for effects.
double TargetPeakDb(const Json& clip);

/// 16-bit PCM mono WAV bytes.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace SfxGen
