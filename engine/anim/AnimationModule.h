#pragma once
/// Registers the animation components (Animator) with the template registry.
namespace Engine {
void RegisterAnimationComponents();
}
