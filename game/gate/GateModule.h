#pragma once
/// Registers the start-up gate's component types.
namespace Korvane {
void RegisterGateComponents();
}
