#pragma once
/// Registers the splash scene's component types.
namespace Korvane {
void RegisterSplashComponents();
}
