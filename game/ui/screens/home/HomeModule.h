#pragma once
/// Registers the title and home overlay component types (PreView, HomeView, HomeViewController).
namespace Korvane {

void RegisterHomeComponents();

}  // namespace Korvane
