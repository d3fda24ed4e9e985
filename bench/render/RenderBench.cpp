// Frame time of the presentation layer on the headless software renderer: 2,000 world sprites and 200 UI
// widgets through World::Step and SceneRenderer, beside a plain SDL loop that issues the same frame's SDL
// calls (recorded from the engine once it is warm: same textures, rectangles, angles, flips, colour and alpha
// mods, clips and fills). The two alternate frame by frame, so a change of load on the machine hits both;
// prints the medians, their ratio and quartiles. Never fails; says so if the replay's pixels differ.
// `--frames N` sets the pairs (300); `--benchmark_filter=...` runs the single loops instead (for perf).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Compares two ways of drawing the same picture on one offscreen device. BuildScene makes the
// world and device, Warm fills the caches, and Record then captures one engine frame as a call
// list and checks it by pixels. EngineFrame and PlainFrame are the two timed bodies. By default
// main hands them to RunPairs, which alternates them; with a filter argument the library runs each
// in its own loop. Record must come after Warm, or the list would hold the calls of a cold frame.
constexpr int spriteCount = 2000;
constexpr int widgetCount = 200;
// Placements picks from these with i % 4, so the number of names and that divisor must change
// together.
const char* spriteNames[] = {"Art/Gallery/slime", "Art/Gallery/gem", "Art/Gallery/star", "Art/Gallery/mushroom"};

struct Placement {
    int sprite;
    float x, y, scale;
};

// The fixed seed gives the same layout on every run, so figures from separate runs can be
// compared. Braces evaluate left to right, so each sprite draws x, y and scale in that order.
std::vector<Placement> Placements() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.4f, 3.4f), y(-6.2f, 6.2f), s(0.3f, 0.6f);
    std::vector<Placement> out;
    for (int i = 0; i < spriteCount; ++i) out.push_back({i % 4, x(rng), y(rng), s(rng)});
    return out;
}

// Members are destroyed in reverse order, so the device goes before the world. The device is null
// when no renderer could be made, and callers check it before the first frame.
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
        // Orders 0 to 4 against four textures: each order holds 400 sprites and mixes all four
        // pictures.
        sr->SetSortingOrder(int(i % 5));
    }
    auto* canvas = w.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    for (int i = 0; i < widgetCount; ++i) {
        auto* go = w.CreateGameObject("W" + std::to_string(i), canvas->GetTransform(), true);
        auto* rt = go->GetTransform()->AsRect();
        // Anchors and pivot sit at the top left corner, which is why the y offsets below are
        // negative.
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 1});
        // Five columns of 140 by forty rows of 31; i / 5 is a whole-number division that gives the
        // row. Widget 7 is in column 2, row 1, and lands at (290, -41).
        rt->SetAnchoredPosition({float(i % 5) * 140 + 10, -float(i / 5) * 31 - 10});
        rt->SetSizeDelta({130, 28});
        // Even widgets are buttons with an image, odd ones are texts, 100 of each; the number in
        // every text makes it different from the others.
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

void Warm(Scene& scene) {
    for (int i = 0; i < 3; ++i) {  // rasterise and fill the caches first
        scene.world->Step();
        Engine::SceneRenderer::Render(*scene.world, *scene.device);
    }
}

// Kept out of line, like PlainFrame, so that a profile shows the two apart.
[[gnu::noinline]] void EngineFrame(Scene& scene) {
    scene.world->Step();
    Engine::SceneRenderer::Render(*scene.world, *scene.device);
    // SDL may queue draw calls until a flush; without this the drawing could fall outside the
    // measured time.
    SDL_RenderFlush(scene.device->Renderer());
}

[[gnu::noinline]] void PlainFrame(Scene& scene, const Engine::DrawCalls& calls) {
    calls.Replay(scene.device->Renderer());
    SDL_RenderFlush(scene.device->Renderer());
}

// Goes row by row because the two surfaces may have different pitches, and padding bytes must not
// count. Expects four bytes per pixel; a missing surface or a different size counts as not the
// same.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * 4) != 0)
            return false;
    return true;
}

// The engine's frame as SDL calls, and whether replaying them gives its pixels.
bool Record(Scene& scene, Engine::DrawCalls& calls) {
    scene.world->Step();
    Engine::SceneRenderer::Render(*scene.world, *scene.device, &calls);
    SDL_Surface* engine = scene.device->ReadPixels();
    // Paints everything magenta first, so a replay that misses part of the frame cannot pass on
    // pixels the engine left behind.
    SDL_SetRenderDrawColor(scene.device->Renderer(), 255, 0, 255, 255);
    SDL_RenderClear(scene.device->Renderer());
    PlainFrame(scene, calls);
    SDL_Surface* plain = scene.device->ReadPixels();
    const bool same = SamePixels(engine, plain);
    // The surfaces from ReadPixels are freed here, after the comparison.
    SDL_FreeSurface(engine);
    SDL_FreeSurface(plain);
    return same;
}

void BM_EngineFrame(benchmark::State& state) {
    Scene scene = BuildScene();
    if (!scene.device) {
        state.SkipWithError("no software renderer");
        return;
    }
    Warm(scene);
    for (auto _ : state) EngineFrame(scene);
}

// The engine's own frame replayed by a bare SDL loop: the floor for this renderer.
void BM_PlainSdlFrame(benchmark::State& state) {
    Scene scene = BuildScene();
    if (!scene.device) {
        state.SkipWithError("no software renderer");
        return;
    }
    Warm(scene);
    Engine::DrawCalls calls;
    // After SkipWithError the loop below runs no iterations, so no time is reported for a replay
    // that draws something else.
    if (!Record(scene, calls)) state.SkipWithError("the replay's pixels differ from the engine's");
    for (auto _ : state) PlainFrame(scene, calls);
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

struct Spread {
    double q1, median, q3;
};

// Takes the nearest rank of a sorted copy, so the caller's order is kept. With 300 values the
// indexes are 75, 150 and 224. The list must not be empty, since size() - 1 would wrap round.
Spread Quartiles(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[size_t(q * double(v.size() - 1) + 0.5)]; };
    return {at(0.25), at(0.5), at(0.75)};
}

// Times the two frames back to back and keeps a ratio for each pair, so a slow spell that covers
// both largely cancels out.
int RunPairs(int frames) {
    Scene scene = BuildScene();
    if (!scene.device) {
        std::printf("no software renderer\n");
        return 0;
    }
    Warm(scene);
    Engine::DrawCalls calls;
    const bool same = Record(scene, calls);
    for (int i = 0; i < 20; ++i) {  // both loops warm before the clock starts
        EngineFrame(scene);
        PlainFrame(scene, calls);
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::vector<double> engine, plain, ratio;
    for (int i = 0; i < frames; ++i) {
        // Which goes first alternates too, so neither always finds the caches as the other left them.
        const auto t0 = Clock::now();
        if (i % 2 == 0) EngineFrame(scene);
        else PlainFrame(scene, calls);
        const auto t1 = Clock::now();
        if (i % 2 == 0) PlainFrame(scene, calls);
        else EngineFrame(scene);
        const auto t2 = Clock::now();
        // On odd pairs the engine ran second, so its time is the later interval.
        engine.push_back(i % 2 == 0 ? ms(t0, t1) : ms(t1, t2));
        plain.push_back(i % 2 == 0 ? ms(t1, t2) : ms(t0, t1));
        ratio.push_back(engine.back() / plain.back());
    }
    const Spread e = Quartiles(engine), p = Quartiles(plain), r = Quartiles(ratio);
    std::printf("\n%d sprites + %d widgets, software renderer 720x1280, %d interleaved pairs:\n", spriteCount,
                widgetCount, frames);
    std::printf("  engine frame   %8.2f ms (quartiles %.2f-%.2f)\n", e.median, e.q1, e.q3);
    std::printf("  plain SDL loop %8.2f ms (quartiles %.2f-%.2f), same draw list: %zu calls, replay pixels %s\n",
                p.median, p.q1, p.q3, calls.calls.size(), same ? "identical" : "DIFFER");
    // Prints the ratio of the two medians beside the median of the pair ratios; the two need not
    // agree.
    std::printf("  ratio          %8.3f (of medians; per pair quartiles %.3f-%.3f, median %.3f)\n", e.median / p.median,
                r.q1, r.q3, r.median);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetLevel(Engine::LogLevel::Warning);
    Engine::RegisterEngineComponents();
    int frames = 300;
    bool single = false;
    for (int i = 1; i < argc; ++i) {
        // atoi gives 0 for text that is not a number; the floor of 1 keeps the sample lists in
        // RunPairs from being empty.
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(1, std::atoi(argv[i + 1]));
        // 18 is the length of the option's name, so whatever follows it, such as "=BM_Plain",
        // still matches. Other benchmark options alone do not leave the paired mode.
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) single = true;
    }
    if (!single) return RunPairs(frames);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
