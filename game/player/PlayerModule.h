#pragma once
/// Registration of the player actor's components with the template registry, and of PlayerManager as the
/// manager behind ComponentProvider's player centre.
namespace Korvane {
void RegisterPlayerComponents();
}
