/*
 * Keeps toasts in two lists: activeClips for those showing, oldest first, and clipStack for
 * finished ones. AppendToast finds or makes the holder, purges dead references, takes a toast from
 * the stack or instantiates the template, starts it and pushes the older ones up. When a fade
 * ends, the toast calls back into OnClipEnd, which moves it from the first list to the second.
 */
#include "game/ui/ToastManager.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "game/ui/ToastClipBehaviour.h"

namespace Korvane {

namespace {
// Only a reservation, not a limit: both lists may grow past it.
constexpr size_t InitialCapacity = 10;

// A doomed toast still resolves through its Ref, so a null check alone would let it be reused.
bool Gone(const Engine::Ref<ToastClipBehaviour>& ref) {
    const ToastClipBehaviour* t = ref.Get();
    return !t || t->IsDoomed();
}
}  // namespace

void ToastManager::OnSingletonAwake() {
    clipStack.reserve(InitialCapacity);
    activeClips.reserve(InitialCapacity);
}

void ToastManager::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    SingletonComponent::Deserialize(fields, context);
    // A value of the wrong type is reported and the default path stays; an absent field keeps the
    // default without a warning.
    if (auto it = fields.find("toastClipPrefab"); it != fields.end()) {
        if (it->is_string()) toastClipPrefabPath = it->get<std::string>();
        else context.Warn("toastClipPrefab needs a resource path");
    }
}

Engine::Transform* ToastManager::ClipHolder() {
    // A doomed holder is refused as well, since toasts put under it would go with it.
    if (Engine::Transform* live = clipHolder.Get(); live && !live->GetGameObject()->IsDoomed()) return live;
    Engine::World& world = GetGameObject()->GetWorld();
    Engine::GameObject* canvas = world.FindWithTag(UpperCanvasTag);
    if (!canvas || canvas->IsDoomed()) {
        if (!warnedNoCanvas)
            Engine::Log::Warning(std::string("ToastManager: no object tagged ") + UpperCanvasTag + "; toasts are not shown");
        warnedNoCanvas = true;
        return nullptr;
    }
    // Finding a canvas re-arms the warning, so a later scene that lacks one is logged again.
    warnedNoCanvas = false;
    Engine::GameObject* go = world.CreateGameObject(HolderName, canvas->GetTransform(), true);
    // Stretched over the canvas, so a toast anchored at its centre is at the centre of the screen.
    Engine::RectTransform* r = go->GetRectTransform();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    r->SetSizeDelta({0, 0});
    clipHolder = Engine::Ref<Engine::Transform>(r);
    return r;
}

// Erasing keeps the order of the survivors, on which the oldest-first list and the toast heights
// depend.
void ToastManager::DropGone() {
    std::erase_if(clipStack, Gone);
    std::erase_if(activeClips, Gone);
}

ToastClipBehaviour* ToastManager::TakeToast(Engine::Transform* holder) {
    if (!clipStack.empty()) {
        // Relies on the caller having run DropGone just before, so the popped Ref still resolves.
        ToastClipBehaviour* top = clipStack.back().Get();
        clipStack.pop_back();
        return top;
    }
    // The parsed template is kept after the first load. A failed load leaves it null, so the next
    // toast tries again, but the error is logged once.
    if (toastClipPrefab.is_null()) {
        if (auto json = GetGameObject()->GetWorld().GetResources().LoadJson(toastClipPrefabPath)) toastClipPrefab = *json;
        if (toastClipPrefab.is_null()) {
            if (!warnedNoTemplate) Engine::Log::Error("ToastManager: no template " + toastClipPrefabPath);
            warnedNoTemplate = true;
            return nullptr;
        }
    }
    Engine::GameObject* go = Engine::TemplateLoader::InstantiateNode(toastClipPrefab, holder, toastClipPrefabPath);
    ToastClipBehaviour* toast = go ? go->GetComponent<ToastClipBehaviour>() : nullptr;
    if (!toast) {
        if (!warnedNoTemplate) Engine::Log::Error(toastClipPrefabPath + " has no ToastClipBehaviour");
        warnedNoTemplate = true;
        // Without this, each failed attempt would leave a useless object under the holder.
        if (go) GetGameObject()->GetWorld().Destroy(go);
    }
    return toast;
}

ToastClipBehaviour* ToastManager::AppendToast(const std::string& text) {
    Engine::Transform* holder = ClipHolder();
    if (!holder) return nullptr;
    // A screen opened on the upper canvas after the holder was made would otherwise cover the toasts.
    holder->SetAsLastSibling();
    DropGone();
    ToastClipBehaviour* toast = TakeToast(holder);
    if (!toast) return nullptr;
    toast->Initialize();
    toast->SetContent(text);
    // Read by checks of runs in a real window (with --verbose), which cannot see the screen.
    Engine::Log::Debug("toast: " + text);
    // The callback holds a Ref instead of a raw this, so a toast that outlives the manager does
    // nothing when it ends.
    Engine::Ref<ToastManager> self(this);
    toast->OnClipEnd = [self](ToastClipBehaviour* ended) {
        if (ToastManager* manager = self.Get()) manager->OnClipEnd(ended);
    };
    // The new toast is not in the list yet, so n counts only the older ones. With three showing,
    // indices 0, 1 and 2 move to 240, 160 and 80.
    const size_t n = activeClips.size();
    for (size_t i = 0; i < n; ++i)
        if (ToastClipBehaviour* older = activeClips[i].Get()) older->MoveUp(Spacing * static_cast<float>(n - i));
    activeClips.emplace_back(toast);
    return toast;
}

void ToastManager::OnClipEnd(ToastClipBehaviour* toast) {
    if (!toast) return;
    toast->GetGameObject()->SetActive(false);
    std::erase_if(activeClips, [toast](const Engine::Ref<ToastClipBehaviour>& r) { return r.Get() == toast; });
    // A toast listed twice here would later be handed out for two messages at once.
    if (std::none_of(clipStack.begin(), clipStack.end(),
                     [toast](const Engine::Ref<ToastClipBehaviour>& r) { return r.Get() == toast; }))
        clipStack.emplace_back(toast);
}

std::vector<ToastClipBehaviour*> ToastManager::ActiveClips() {
    DropGone();
    std::vector<ToastClipBehaviour*> live;
    live.reserve(activeClips.size());
    for (const auto& r : activeClips) live.push_back(r.Get());
    return live;
}

size_t ToastManager::IdleCount() {
    DropGone();
    return clipStack.size();
}

}  // namespace Korvane
