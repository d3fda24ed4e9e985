/*
 * Creates view objects from templates and tracks the live ones by view type. GetSingleUI sends a
 * type to one of two canvases: a normal type has at most one tracked instance, an upper type has a
 * list ordered oldest first. Tracking uses Refs keyed by the address of the UIType, so an object
 * destroyed elsewhere shows up as an empty Ref and is pruned or replaced on later use.
 */
#include "framework/manager/UICreateManager.h"

#include <algorithm>

#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Korvane::UIFrameWork {

namespace {
Engine::Transform* TakeCanvas(const char* tag) {
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* go = world.FindWithTag(tag);
    if (!go) {
        Engine::Log::Error(std::string("No scene object tagged ") + tag);
        return nullptr;
    }
    Engine::Transform* t = go->GetTransform();
    // Clears what the scene left under the canvas, counting down so the indices still to visit
    // stay valid even if a child is removed at once.
    for (int i = t->ChildCount() - 1; i >= 0; --i) world.Destroy(t->GetChild(i)->GetGameObject());
    return t;
}
}  // namespace

UICreateManager::UICreateManager()
    : _UpperUiList{&UIType::OfflineView,       &UIType::LevelupView,    &UIType::ExtraDiaView,
                   &UIType::ReforgeView,       &UIType::ReforgeStatusView, &UIType::StageClearView,
                   &UIType::StageFailView,     &UIType::GuideView,         &UIType::SettingsView,
                   &UIType::PauseView} {
    // Without a world both canvases stay empty Refs, but the upper type list is already filled.
    if (!Engine::World::HasCurrent()) return;
    _canvas = TakeCanvas("UICanvas");
    _upperCanvas = TakeCanvas("UIUpperCanvas");
}

bool UICreateManager::IsUpperUI(const UIType* type) const {
    // Compared by address, so a copy of a listed UIType would count as normal.
    return std::find(_UpperUiList.begin(), _UpperUiList.end(), type) != _UpperUiList.end();
}

Engine::GameObject* UICreateManager::Instantiate(const UIType* type, Engine::Transform* parent,
                                                 const std::string& name) {
    Engine::GameObject* go = Engine::TemplateLoader::Instantiate(type->Path, parent, false);
    if (go) go->SetName(name);
    return go;
}

void UICreateManager::Prune(const UIType* type) {
    auto it = _UpperUiDict.find(type);
    if (it != _UpperUiDict.end()) std::erase_if(it->second, [](const Engine::Ref<Engine::GameObject>& r) { return !r; });
}

Engine::GameObject* UICreateManager::GetSingleUI(const UIType* type) {
    if (!type) return nullptr;
    if (IsUpperUI(type)) {
        // Instances destroyed some other way no longer count towards the next instance's number.
        Prune(type);
        auto& list = _UpperUiDict[type];
        if (!type->CanOverLap && !list.empty()) return list.front().Get();
        // With two live instances of an overlapping type, the third is called Name followed by 3.
        const std::string name = type->CanOverLap ? type->Name + std::to_string(list.size() + 1) : type->Name;
        Engine::GameObject* go = Instantiate(type, _upperCanvas.Get(), name);
        // A failed instantiation is not recorded, so the next call tries again.
        if (go) list.emplace_back(go);
        return go;
    }
    auto it = _UIDict.find(type);
    // A Ref whose object is gone falls through, and its entry is overwritten by a fresh instance.
    if (it != _UIDict.end())
        if (Engine::GameObject* live = it->second.Get()) return live;
    Engine::GameObject* go = Instantiate(type, _canvas.Get(), type->Name);
    if (go) _UIDict[type] = go;
    return go;
}

Engine::GameObject* UICreateManager::GetUpperUI(const UIType* type, int index) {
    auto it = _UpperUiDict.find(type);
    if (it == _UpperUiDict.end()) return nullptr;
    Prune(type);
    auto& list = it->second;
    if (index == -1) index = 0;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    Engine::GameObject* go = list[static_cast<size_t>(index)].Get();
    // Only the record goes; the object itself is not destroyed here, and later instances move down
    // one index.
    list.erase(list.begin() + index);
    return go;
}

void UICreateManager::RemoveUpperUI(Engine::GameObject* object, const UIType* type) {
    auto it = _UpperUiDict.find(type);
    if (it == _UpperUiDict.end()) return;
    std::erase_if(it->second, [object](const Engine::Ref<Engine::GameObject>& r) { return r.Get() == object; });
}

bool UICreateManager::IsActiveUI(const UIType* type) const {
    auto it = _UIDict.find(type);
    // Upper types are never entered in _UIDict, so they give false here even while shown.
    return it != _UIDict.end() && it->second;
}

void UICreateManager::DestroySingleUI(const UIType* type) {
    auto it = _UIDict.find(type);
    if (it == _UIDict.end()) return;
    if (Engine::GameObject* go = it->second.Get()) go->GetWorld().Destroy(go);
    _UIDict.erase(it);
}

void UICreateManager::ClearUIDic() {
    // Covers the normal layer only; upper instances and their lists are left as they are.
    for (auto& [type, ref] : _UIDict)
        if (Engine::GameObject* go = ref.Get()) go->GetWorld().Destroy(go);
    _UIDict.clear();
}

std::vector<Engine::GameObject*> UICreateManager::UpperInstances(const UIType* type) {
    std::vector<Engine::GameObject*> out;
    // Pruned first so the result holds no null pointers.
    Prune(type);
    if (auto it = _UpperUiDict.find(type); it != _UpperUiDict.end())
        for (auto& ref : it->second) out.push_back(ref.Get());
    return out;
}

}  // namespace Korvane::UIFrameWork
