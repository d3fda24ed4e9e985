/*
 * Defines the shared view types and finds one by name. Each constant takes its name from its path,
 * and GetUIType returns the address of the constant itself, so a looked-up pointer and the
 * constant's own address compare equal.
 */
#include "framework/manager/UIType.h"

#include <array>

namespace Korvane::UIFrameWork {

namespace {
// For "Prefab/UI/HomeView" the last slash is at index 9, giving "HomeView"; a path without a slash
// comes back whole.
std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// Name is built from the member Path because the parameter has been moved from by then; this needs
// Path to stay declared before Name.
UIType::UIType(std::string path, bool isPopUp, bool canOverLap)
    : Path(std::move(path)), Name(NameOf(Path)), IsPopUp(isPopUp), CanOverLap(canOverLap) {}

std::string UIType::ToString() const { return "path : " + Path + " name : " + Name; }

const UIType UIType::PreView("Prefab/UI/PreView", false, true);
const UIType UIType::HomeView("Prefab/UI/HomeView", false, true);
const UIType UIType::BattleView("Prefab/UI/BattleView", false, true);
const UIType UIType::LevelupView("Prefab/UI/LevelupView", false, true);
const UIType UIType::ReforgeView("Prefab/UI/ReforgeView", false, true);
const UIType UIType::ReforgeStatusView("Prefab/UI/ReforgeStatusView", false, true);
const UIType UIType::ExtraDiaView("Prefab/UI/ExtraDiaView", false, true);
const UIType UIType::OfflineView("Prefab/UI/OfflineView", false, true);
const UIType UIType::StageClearView("Prefab/UI/StageClearView", false, true);
const UIType UIType::StageFailView("Prefab/UI/StageFailView", false, true);
const UIType UIType::GuideView("Prefab/UI/GuideView", false, true);
const UIType UIType::PrincipleView("Prefab/UI/PrincipleView", false, true);
const UIType UIType::SettingsView("Prefab/UI/SettingsView", false, true);
const UIType UIType::PauseView("Prefab/UI/PauseView", false, true);

const UIType* UIType::GetUIType(std::string_view name) {
    // A new constant must also be listed here, with the array size raised, or the lookup will not
    // find it.
    static const std::array<const UIType*, 14> table{
        &PreView,    &HomeView,    &BattleView,     &LevelupView,    &ReforgeView,   &ReforgeStatusView,
        &ExtraDiaView, &OfflineView, &StageClearView, &StageFailView, &GuideView,     &PrincipleView, &SettingsView, &PauseView};
    for (const UIType* type : table)
        if (type->Name == name) return type;
    return nullptr;
}

}  // namespace Korvane::UIFrameWork
