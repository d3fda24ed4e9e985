#pragma once
/// Registration of the bullet-in-flight components with the template registry.
namespace Korvane {
void RegisterFlightComponents();
}
