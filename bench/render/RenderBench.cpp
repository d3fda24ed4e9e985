// Frame time of the presentation layer on the headless software renderer: 2,000 world sprites and 200 UI
// widgets through World::Step and SceneRenderer, beside a plain SDL loop drawing the same sprites with the
// same textures. Prints milliseconds per frame and the ratio; never fails.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "engine/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int spriteCount = 2000;
constexpr int widgetCount = 200;
const char* spriteNames[] = {"Art/Gallery/slime", "Art/Gallery/gem", "Art/Gallery/star", "Art/Gallery/mushroom"};

struct Placement {
    int sprite;
    float x, y, scale;
};

std::vector<Placement> Placements() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.4f, 3.4f), y(-6.2f, 6.2f), s(0.3f, 0.6f);
    std::vector<Placement> out;
    for (int i = 0; i < spriteCount; ++i) out.push_back({i % 4, x(rng), y(rng), s(rng)});
    return out;
}

struct Scene {
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::RenderDevice> device;
};

Scene BuildScene() {
    Scene scene;
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 60;
    config.assetsRoot = MIRELO_BENCH_ASSETS_DIR;
    scene.world = std::make_unique<Engine::World>(config);
    Engine::World& w = *scene.world;
    Engine::Screen::Reset();
    auto* cam = w.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Engine::Camera>();
    const auto placements = Placements();
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        auto* go = w.CreateGameObject("S" + std::to_string(i));
        go->GetTransform()->SetPosition({p.x, p.y, 0});
        go->GetTransform()->SetLocalScale({p.scale, p.scale, 1});
        auto* sr = go->AddComponent<Engine::SpriteRenderer>();
        sr->SetSprite(Engine::Sprites::Load(spriteNames[p.sprite]));
        sr->SetSortingOrder(int(i % 5));
    }
    auto* canvas = w.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    for (int i = 0; i < widgetCount; ++i) {
        auto* go = w.CreateGameObject("W" + std::to_string(i), canvas->GetTransform(), true);
        auto* rt = go->GetTransform()->AsRect();
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({float(i % 5) * 140 + 10, -float(i / 5) * 31 - 10});
        rt->SetSizeDelta({130, 28});
        if (i % 2 == 0) {
            go->AddComponent<Engine::Image>()->SetSprite(Engine::Sprites::Load("Art/Gallery/button"));
            go->AddComponent<Engine::Button>();
        } else {
            auto* t = go->AddComponent<Engine::Text>();
            t->SetFontSize(20);
            t->SetText("条目 Item " + std::to_string(i));
        }
    }
    scene.device = Engine::RenderDevice::CreateOffscreen(720, 1280);
    return scene;
}

void BM_EngineFrame(benchmark::State& state) {
    Scene scene = BuildScene();
    if (!scene.device) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (int i = 0; i < 3; ++i) {  // rasterise and fill the caches first
        scene.world->Step();
        Engine::SceneRenderer::Render(*scene.world, *scene.device);
    }
    for (auto _ : state) {
        scene.world->Step();
        Engine::SceneRenderer::Render(*scene.world, *scene.device);
    }
}

// The same 2,000 sprites with the same textures, drawn by a bare SDL loop: the floor for this renderer.
void BM_PlainSdlFrame(benchmark::State& state) {
    Scene scene = BuildScene();
    if (!scene.device) {
        state.SkipWithError("no software renderer");
        return;
    }
    SDL_Renderer* r = scene.device->Renderer();
    struct Item {
        SDL_Texture* texture;
        SDL_FRect rect;
        int order;
    };
    std::vector<Item> items;
    for (const Placement& p : Placements()) {
        auto sprite = Engine::Sprites::Load(spriteNames[p.sprite]);
        const float w = sprite->PixelSize().x * p.scale, h = sprite->PixelSize().y * p.scale;
        const float cx = 360 + p.x * 100, cy = 640 - p.y * 100;
        const Engine::Vector2 pivot = sprite->Pivot();
        items.push_back({scene.device->SpriteTexture(*sprite, w, h), {cx - pivot.x * w, cy - (1 - pivot.y) * h, w, h},
                         int(items.size() % 5)});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0x2B, 0x22, 0x38, 255);
        SDL_RenderClear(r);
        for (const Item& item : items) SDL_RenderCopyF(r, item.texture, nullptr, &item.rect);
        SDL_RenderFlush(r);
    }
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> milliseconds;
};

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetLevel(Engine::LogLevel::Warning);
    Engine::RegisterEngineComponents();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto engine = reporter.milliseconds.find("BM_EngineFrame/min_time:1.000");
    const auto plain = reporter.milliseconds.find("BM_PlainSdlFrame/min_time:1.000");
    if (engine != reporter.milliseconds.end() && plain != reporter.milliseconds.end() && plain->second > 0) {
        std::printf("\n%d sprites + %d widgets, software renderer 720x1280:\n", spriteCount, widgetCount);
        std::printf("  engine frame   %8.2f ms\n  plain SDL loop %8.2f ms (sprites only)\n  ratio          %8.2f\n",
                    engine->second, plain->second, engine->second / plain->second);
    }
    return 0;
}
