// Templates: any JSON instantiated as a template node in a world with every component type registered, then
// stepped and destroyed. Bad fields are logged and left out, depth is capped; nothing may crash or throw.
#include <string>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    const auto json = Fuzz::ParseJson(data, size);
    if (!json) return 0;
    Engine::WorldConfig config;
    config.fixedDelta = 1.0 / 60.0;
    config.assetsRoot = Fuzz::AssetsDir();
    config.seed = 1;
    Engine::World world(config);
    Engine::GameObject* made = Engine::TemplateLoader::InstantiateNode(*json, nullptr, "fuzz");
    world.Step(config.fixedDelta);
    // A second copy under the first: names and paths now repeat.
    if (made) Engine::TemplateLoader::InstantiateNode(*json, made->GetTransform(), "fuzz");
    world.Step(config.fixedDelta);
    if (made) world.Destroy(made);
    world.Step(config.fixedDelta);
    return 0;
}
