#pragma once
/// Registration of the UI facade (UIManager, the manager BattleUi asks when no scene component is the facade)
/// and of the guide screen's components for templates.
namespace Korvane {
void RegisterUIManagerComponents();
}
