#pragma once
/// One view type: the resource path of the view's template and its layer flags. Types are compared by
/// identity; every entry of the table below is one shared object.
#include <string>
#include <string_view>

namespace Korvane::UIFrameWork {

class UIType {
public:
    UIType(std::string path, bool isPopUp, bool canOverLap);
    UIType(const UIType&) = delete;
    UIType& operator=(const UIType&) = delete;

    const std::string Path;
    /// The part of Path after its last "/"; also the name of the view's scene object.
    const std::string Name;
    /// Modal: showing it raises the screen mask.
    const bool IsPopUp;
    /// On the upper layer, every showing makes a new instance.
    const bool CanOverLap;

    /// "path : <Path> name : <Name>"
    std::string ToString() const;

    /// The table entry named exactly name (a view's simple class name), or nullptr.
    static const UIType* GetUIType(std::string_view name);

    static const UIType PreView;
    static const UIType HomeView;
    static const UIType BattleView;
    static const UIType LevelupView;
    static const UIType ReforgeView;
    static const UIType ReforgeStatusView;
    static const UIType ExtraDiaView;
    static const UIType OfflineView;
    static const UIType StageClearView;
    static const UIType StageFailView;
    static const UIType GuideView;
    static const UIType PrincipleView;
    static const UIType SettingsView;
    static const UIType PauseView;
};

}  // namespace Korvane::UIFrameWork
