/*
 * Loads a scene by index as soon as the component starts; a missing or non-integer "scene" field
 * keeps the default index.
 */
#include "game/autoplay/SceneHandOffBehaviour.h"

#include "engine/core/World.h"

namespace Korvane {

void SceneHandOffBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("scene"); it != fields.end() && it->is_number_integer()) Scene = it->get<int>();
}

void SceneHandOffBehaviour::Start() { Engine::World::Current().LoadScene(Scene); }

}  // namespace Korvane
