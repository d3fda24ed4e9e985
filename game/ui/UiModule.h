#pragma once
/// The game's UI facade and its widgets (toasts, ...), registered for templates.
namespace Korvane {

void RegisterUiComponents();

}  // namespace Korvane
