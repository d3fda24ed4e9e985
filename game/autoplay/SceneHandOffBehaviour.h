#pragma once
/// SceneHandOffBehaviour: the splash scene's way on to the game. Until the start-up gate exists it loads the
/// game scene as soon as it starts.
#include "engine/core/Component.h"

namespace Korvane {

class SceneHandOffBehaviour : public Engine::Component {
public:
    /// Index of the scene to load ("scene" in the scene file); the game scene by default.
    int Scene = 1;

    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Start() override;
};

}  // namespace Korvane
