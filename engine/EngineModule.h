#pragma once
/// Registers the engine's own component types (sprite renderers, UI widgets, animators, colliders, audio
/// sources...) with the template registry. Idempotent.
namespace Engine {
void RegisterEngineComponents();
}
