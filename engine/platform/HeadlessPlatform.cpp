#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {
/// No window, no audio device, no pacing: frames run as fast as the code allows under a fixed clock.
/// Nothing is drawn unless a screenshot is asked for; then the last frame is drawn once, offscreen.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(PlatformConfig c) : config(std::move(c)) {}
    bool Init(World&) override {
        Screen::Reset();
        return true;
    }
    void BeginFrame(World&) override {}
    void EndFrame(World&) override {}
    void FinishRun(World& world) override {
        if (config.screenshotPath.empty()) return;
        auto device = RenderDevice::CreateOffscreen(Screen::DesignWidth, Screen::DesignHeight);
        if (!device) return;
        SceneRenderer::Render(world, *device);
        if (device->SavePng(config.screenshotPath)) Log::Info("Screenshot written: " + config.screenshotPath);
    }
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
