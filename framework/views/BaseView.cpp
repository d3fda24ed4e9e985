/*
 * Supplies what views have in common: reading the mask kind from the template, finding objects by
 * path, splitting packed text fields, and switching the mask for the view's own object. The mask
 * kind read in Deserialize is the one SetMaskWindow later hands to the mask manager.
 */
#include "framework/views/BaseView.h"

#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/manager/UIMaskManager.h"
#include "framework/utils/LIBStringUtil.h"

namespace Korvane::UIFrameWork {

// Takes the object's name at this moment; a later rename is not followed. Overrides must call this
// version, or ClassName stays unset.
void BaseView::Awake() { ClassName = GetGameObject()->Name(); }

void BaseView::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("LucenyType"); it != fields.end()) {
        std::optional<UIViewLucenyType> kind;
        // Numbers are turned into text so that both forms go through the same parser. A value it
        // does not recognise leaves LucenyType as it was.
        if (it->is_number_integer()) kind = ParseLucenyType(std::to_string(it->get<int>()));
        else if (it->is_string()) kind = ParseLucenyType(it->get<std::string>());
        if (kind) LucenyType = *kind;
        else context.Warn("LucenyType " + it->dump() + " is not a mask kind");
    }
}

Engine::GameObject* BaseView::FindObject(std::string_view path, Engine::GameObject* parent) const {
    // Without a parent the search starts at the view's own object. A miss is logged and returned
    // as null, so callers still need to check.
    const Engine::GameObject* from = parent ? parent : GetGameObject();
    Engine::GameObject* found = from->Find(path);
    if (!found) Engine::Log::Error("Path is error::" + std::string(path));
    return found;
}

std::vector<int> BaseView::GetIntArray(std::string_view text) {
    std::vector<int> out;
    // Pieces that are not whole 32-bit numbers are skipped, so "10-x-3" gives 10 and 3. As "-" is
    // the separator, negative numbers cannot be expressed: "-5" gives 5.
    for (std::string_view piece : LIBStringUtil::SplitDropEmpty(text, "-"))
        if (auto value = LIBStringUtil::ParseInt32(piece)) out.push_back(*value);
    return out;
}

std::vector<std::string> BaseView::GetStringArray(std::string_view text) {
    std::vector<std::string> out;
    // Empty pieces are dropped, so "a||b" gives two strings and positions shift. The pieces are
    // copied, leaving the result independent of text.
    for (std::string_view piece : LIBStringUtil::SplitDropEmpty(text, "|")) out.emplace_back(piece);
    return out;
}

void BaseView::SetMaskWindow() {
    // Without a mask manager the request is silently dropped.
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
        // Destruction waits until the end of the frame, so the child is deactivated first to take
        // it out of use at once.
        child->SetActive(false);
        item->GetWorld().Destroy(child);
    }
}

void BaseView::AddChild(Engine::GameObject* item, Engine::GameObject* parent) {
    if (!item || !parent) return;
    Engine::Transform* t = item->GetTransform();
    t->SetParent(parent->GetTransform(), false);
    // Set after the change of parent, so both values are relative to the new one. Rotation is not
    // reset.
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 0, 0});
}

}  // namespace Korvane::UIFrameWork
