#include "framework/views/BaseView.h"

#include <charconv>

#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/manager/UIMaskManager.h"

namespace Korvane::UIFrameWork {

void BaseView::Awake() { ClassName = GetGameObject()->Name(); }

void BaseView::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("LucenyType"); it != fields.end()) {
        std::optional<UIViewLucenyType> kind;
        if (it->is_number_integer()) kind = ParseLucenyType(std::to_string(it->get<int>()));
        else if (it->is_string()) kind = ParseLucenyType(it->get<std::string>());
        if (kind) LucenyType = *kind;
        else context.Warn("LucenyType " + it->dump() + " is not a mask kind");
    }
}

Engine::GameObject* BaseView::FindObject(std::string_view path, Engine::GameObject* parent) const {
    const Engine::GameObject* from = parent ? parent : GetGameObject();
    Engine::GameObject* found = from->Find(path);
    if (!found) Engine::Log::Error("Path is error::" + std::string(path));
    return found;
}

std::vector<int> BaseView::GetIntArray(std::string_view text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t dash = text.find('-', start);
        if (dash == std::string_view::npos) dash = text.size();
        const std::string_view piece = text.substr(start, dash - start);
        int value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (!piece.empty() && ec == std::errc() && end == piece.data() + piece.size()) out.push_back(value);
        start = dash + 1;
    }
    return out;
}

std::vector<std::string> BaseView::GetStringArray(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) bar = text.size();
        if (bar > start) out.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}

void BaseView::SetMaskWindow() {
    if (UIMaskManager* masks = UIMaskManager::Instance()) masks->SetMaskWindow(GetGameObject(), LucenyType);
}

void BaseView::CancelMaskWindow() {
    if (UIMaskManager* masks = UIMaskManager::Instance()) masks->CancelMaskWindow(GetGameObject());
}

void BaseView::DestroySelf() { GetGameObject()->GetWorld().Destroy(GetGameObject()); }

void BaseView::DestoryChild(Engine::GameObject* item) {
    if (!item) return;
    for (int i = item->ChildObjectCount() - 1; i >= 0; --i) {
        Engine::GameObject* child = item->ChildObject(i);
        child->SetActive(false);
        item->GetWorld().Destroy(child);
    }
}

void BaseView::AddChild(Engine::GameObject* item, Engine::GameObject* parent) {
    if (!item || !parent) return;
    Engine::Transform* t = item->GetTransform();
    t->SetParent(parent->GetTransform(), false);
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 0, 0});
}

}  // namespace Korvane::UIFrameWork
