// Cost of the contact step: kinematic areas standing in a row and small bullets crossing them, each bullet moving
// several of its sizes per frame (so every one is swept), as in a battle with many shots in flight.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

class Flyer : public Engine::Component {
public:
    float phase = 0;

protected:
    void Update() override {
        phase += Engine::Time::DeltaTime();
        // Back and forth across the row at 30 world units per second: half a unit a frame.
        const float x = 15.0f * std::sin(phase * 2.0f);
        const Engine::Vector3 p = GetTransform()->GetPosition();
        GetTransform()->SetPosition({x, p.y, 0});
    }
};

void BM_ContactStep(benchmark::State& state) {
    const int areas = static_cast<int>(state.range(0));
    const int bullets = static_cast<int>(state.range(1));
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 60.0;
    Engine::World world(config);
    for (int i = 0; i < areas; ++i) {
        Engine::GameObject* area = world.CreateGameObject("NormalColl");
        area->SetTag("Monster");
        area->GetTransform()->SetPosition({-15.0f + 30.0f * i / areas, 0});
        area->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        area->AddComponent<Engine::BoxCollider2D>()->SetSize({0.1f, 4});
    }
    for (int i = 0; i < bullets; ++i) {
        Engine::GameObject* bullet = world.CreateGameObject("Bullet");
        bullet->GetTransform()->SetPosition({0, -1.5f + 3.0f * i / bullets});
        bullet->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.05f);
        bullet->AddComponent<Flyer>()->phase = 0.37f * i;
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.counters["colliders"] = static_cast<double>(Engine::PhysicsWorld2D::For(world).ColliderCount());
}
BENCHMARK(BM_ContactStep)->Args({3, 5})->Args({30, 100})->Args({100, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
