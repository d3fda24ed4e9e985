#pragma once
/// Seedable uniform random numbers. Integer draws are uniform over [min, max); float draws over [0, 1] with
/// both ends possible. Tests may install their own source to script outcomes.
#include <cstdint>
#include <memory>
#include <random>

namespace Engine {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    /// Uniform over [min, max); returns min when max <= min.
    virtual int Range(int min, int max) = 0;
    /// Uniform over [0, 1], both ends included.
    virtual float Value() = 0;
};

class Random final : public IRandomSource {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : engine(seed) {}
    void Seed(uint64_t seed) { engine.seed(seed); }
    int Range(int min, int max) override;
    float Value() override;
    /// Uniform over [min, max] for floats.
    float Range(float min, float max) { return min + (max - min) * Value(); }

    /// The source every game draw goes through (replaceable in tests).
    static IRandomSource& Source();
    /// Installs a scripted source; nullptr restores the shared generator.
    static void SetSource(IRandomSource* source);
    static Random& Shared();

private:
    std::mt19937_64 engine;
};

}  // namespace Engine
