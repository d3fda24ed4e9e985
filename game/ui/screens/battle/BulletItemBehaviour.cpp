/*
 * Wires a bullet button's parts together and turns changes of its toggle into UI events. Awake
 * finds the parts and subscribes to the toggle; from then on Select and SetUsed only set the
 * toggle, and the event and the click sound follow from OnToggle. That handler posts whatever id
 * SetContent stored last, so the content has to be set before the toggle changes. Each part is
 * checked before use, so a button that lacks one still runs with the rest.
 */
#include "game/ui/screens/battle/BulletItemBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataCache.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"

namespace Korvane {

namespace {

void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}

template <class T>
T* ChildComponent(Engine::GameObject* go, const char* path) {
    Engine::GameObject* child = go->Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void BulletItemMaskBehaviour::OnPointerDown(Engine::PointerEventData&) {}

void BulletItemMaskBehaviour::OnPointerClick(Engine::PointerEventData&) {
    if (OnClick) OnClick();
}

void BulletItemBehaviour::Awake() {
    Engine::GameObject* go = GetGameObject();
    toggle = go->GetComponent<Engine::Toggle>();
    content = ChildComponent<Engine::Image>(go, "Content");
    countText = ChildComponent<Engine::Text>(go, "Count");
    mask = go->GetComponentInChildren<BulletItemMaskBehaviour>(true);
    if (!toggle) Engine::Log::Error("BulletItemBehaviour: " + go->Name() + " has no Toggle");
    if (Engine::Text* text = countText.Get()) text->SetText("");
    // The toggle and the mask are this button's own parts and go with it, so `this` outlives their calls.
    if (Engine::Toggle* t = toggle.Get()) t->OnValueChanged().AddListener([this](bool on) { OnToggle(on); });
    if (BulletItemMaskBehaviour* m = mask.Get()) {
        m->OnClick = [] {
            PlayUiSound("warn");
            if (ToastManager* toasts = ToastManager::Instance()) toasts->AppendToast(UiText::Get("toast.fireUsedBullet"));
        };
        // Hidden until SetUsed, so taps on a new button reach its toggle.
        m->GetGameObject()->SetActive(false);
    }
}

void BulletItemBehaviour::OnToggle(bool on) {
    // Both directions post the id, but only turning on clicks. Before SetContent the id is still
    // 0.
    UiEvents::BulletToggle(on).Raise(bulletId);
    if (on) PlayUiSound("btn_click");
}

void BulletItemBehaviour::SetContent(int32_t id, Engine::SpritePtr sprite) {
    bulletId = id;
    if (Engine::Image* img = content.Get()) img->SetSprite(std::move(sprite));
    if (Engine::Text* text = countText.Get()) text->SetText("");
}

void BulletItemBehaviour::Select() {
    if (Engine::Toggle* t = toggle.Get()) t->SetIsOn(true);
}

void BulletItemBehaviour::SetUsed() {
    if (Engine::Toggle* t = toggle.Get()) t->SetIsOn(false);
    if (BulletItemMaskBehaviour* m = mask.Get()) m->GetGameObject()->SetActive(true);
}

// Leaves the toggle off, as SetUsed put it: a bullet that is ready again is not selected again by
// itself.
void BulletItemBehaviour::SetUnused() {
    if (BulletItemMaskBehaviour* m = mask.Get()) m->GetGameObject()->SetActive(false);
}

// A button without a mask never reads as used, even after SetUsed.
bool BulletItemBehaviour::IsUsed() const {
    BulletItemMaskBehaviour* m = mask.Get();
    return m && m->GetGameObject()->ActiveSelf();
}

// The badge is empty at zero and shows "1" after the first gain. SetContent blanks the text only,
// so after two gains and a SetContent the next gain shows "3".
void BulletItemBehaviour::GainCount() {
    ++curCount;
    if (Engine::Text* text = countText.Get()) text->SetText(std::to_string(curCount));
}

void BulletItemBehaviour::ResetCount() {
    curCount = 0;
    if (Engine::Text* text = countText.Get()) text->SetText("");
}

}  // namespace Korvane
