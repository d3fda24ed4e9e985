/*
 * Lends out floating damage numbers and takes them back. Get reuses an idle number or builds a new
 * one from the template under Holder, then hooks OnHide so that hiding leads to Recycle and back
 * onto the stack. Pool entries and the holder are weak references, checked again at use because
 * the UI can destroy the objects behind them.
 */
#include "game/field/DamageDisplayManager.h"

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/field/DamageBehaviour.h"

namespace Korvane {

void DamageDisplayManager::OnSingletonAwake() {
    // On failure damageTemplate stays null, and Get then returns nullptr once no pooled number is
    // usable.
    if (auto json = GetGameObject()->GetWorld().GetResources().LoadJson(DamageTemplate)) damageTemplate = *json;
    else Engine::Log::Error(std::string("DamageDisplayManager: no template ") + DamageTemplate);
}

Engine::Transform* DamageDisplayManager::Holder() {
    // The cached holder is trusted only while its object lives; a doomed one is looked up or made
    // again below.
    if (Engine::Transform* live = holder.Get(); live && !live->GetGameObject()->IsDoomed()) return live;
    Engine::World& world = GetGameObject()->GetWorld();
    Engine::GameObject* canvas = world.FindWithTag("UIUpperCanvas");
    if (!canvas) {
        // Logged once per manager, since a missing canvas would otherwise warn at each lookup.
        if (!warnedNoCanvas)
            Engine::Log::Warning("DamageDisplayManager: no object tagged UIUpperCanvas; damage numbers are not drawn");
        warnedNoCanvas = true;
        return nullptr;
    }
    Engine::Transform* found = canvas->GetTransform()->Find(HolderName);
    if (!found || found->GetGameObject()->IsDoomed()) {
        Engine::GameObject* go = world.CreateGameObject(HolderName, canvas->GetTransform(), true);
        Engine::RectTransform* r = go->GetRectTransform();
        // Anchors on opposite corners with no extra size stretch the holder over the whole canvas.
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({1, 1});
        r->SetSizeDelta({0, 0});
        found = r;
    }
    holder = found;
    return found;
}

DamageBehaviour* DamageDisplayManager::Get() {
    DamageBehaviour* d = nullptr;
    // The UI root clears the canvases when it starts, taking pooled numbers with them: skip those.
    while (!d && !damageStack.empty()) {
        DamageBehaviour* top = damageStack.back().Get();
        damageStack.pop_back();
        if (top && !top->IsDoomed()) d = top;
    }
    if (!d) {
        if (damageTemplate.is_null()) return nullptr;
        Engine::GameObject* go = Engine::TemplateLoader::InstantiateNode(damageTemplate, Holder(), DamageTemplate);
        d = go ? go->GetComponent<DamageBehaviour>() : nullptr;
        if (!d) {
            Engine::Log::Error(std::string(DamageTemplate) + " has no DamageBehaviour");
            return nullptr;
        }
    }
    d->GetGameObject()->SetActive(true);
    d->Initialize();
    // A weak reference: a number may hide after the manager is gone, and the callback then does
    // nothing.
    Engine::Ref<DamageDisplayManager> pool(this);
    d->OnHide = [pool](DamageBehaviour* number) {
        if (DamageDisplayManager* p = pool.Get()) p->Recycle(number);
    };
    return d;
}

void DamageDisplayManager::Recycle(DamageBehaviour* d) {
    if (!d) return;
    d->GetGameObject()->SetActive(false);
    // A number stored twice could be handed to two hits at once, so a repeated Recycle stops here.
    for (const auto& idle : damageStack)
        if (idle.Get() == d) return;  // already back
    damageStack.emplace_back(d);
}

}  // namespace Korvane
