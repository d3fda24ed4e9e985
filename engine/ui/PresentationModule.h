#pragma once
/// Registers the presentation layer's component types (sprites, camera, UI widgets, layouts) with the
/// template registry, so that scenes and templates can name them.
namespace Engine {
void RegisterPresentationComponents();
}
