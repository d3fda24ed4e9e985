#pragma once
/// Registers the framework's component types with the engine's template registry.
namespace Korvane::UIFrameWork {
void RegisterFrameworkComponents();
}
