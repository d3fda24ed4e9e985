#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace Engine {

namespace {
/// No window, no audio device, no pacing: frames run as fast as the code allows under a fixed clock.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(PlatformConfig c) : config(std::move(c)) {}
    bool Init(World&) override { return true; }
    void BeginFrame(World&) override {}
    void EndFrame(World&) override {}
    void Shutdown(World&) override {}
    bool IsHeadless() const override { return true; }
    double FrameSeconds() override { return 0; }

private:
    PlatformConfig config;
};
}  // namespace

std::unique_ptr<Platform> MakeHeadlessPlatform(const PlatformConfig& config) {
    return std::make_unique<HeadlessPlatform>(config);
}

}  // namespace Engine
