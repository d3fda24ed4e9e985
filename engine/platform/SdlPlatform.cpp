#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace Engine {

namespace {
class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(PlatformConfig c) : config(std::move(c)) {}
    ~SdlPlatform() override { Close(); }

    bool Init(World&) override {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.windowWidth, config.windowHeight, flags);
        if (!window) {
            Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
            return false;
        }
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, rflags);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        last = std::chrono::steady_clock::now();
        return true;
    }

    void BeginFrame(World& world) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) world.RequestQuit();
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: world.NotifyFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: world.NotifyFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: world.NotifyPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: world.NotifyPause(false); break;
                    default: break;
                }
            }
        }
    }

    void EndFrame(World& world) override {
        SDL_SetRenderDrawColor(renderer, 0x2B, 0x22, 0x38, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const int fps = world.GetClock().TargetFrameRate();
        if (fps > 0) {
            const auto frame = std::chrono::duration<double>(1.0 / fps);
            const auto next = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
            if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
        }
    }

    void Shutdown(World&) override { Close(); }
    bool IsHeadless() const override { return false; }

    double FrameSeconds() override {
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        frameStart = now;
        return dt;
    }

private:
    void Close() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        if (window) SDL_Quit();
        window = nullptr;
    }
    PlatformConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::chrono::steady_clock::time_point last, frameStart;
};
}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform(const PlatformConfig& config) { return std::make_unique<SdlPlatform>(config); }

}  // namespace Engine
