#pragma once
/// The battlefield's components (presentation widgets, scrolling map, camera), registered for templates.
namespace Korvane {

void RegisterFieldComponents();

}  // namespace Korvane
