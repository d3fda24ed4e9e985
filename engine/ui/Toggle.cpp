/*
 * Switches toggles on and off and keeps a group's toggles exclusive. A click or a setter ends in
 * Toggle::Set, which stores the state, has the group turn the others off, then updates the graphic
 * and tells the listeners. The group acts only on registered toggles: Awake and SetGroup add one,
 * OnDestroy and SetGroup take it out.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::Awake() {
    Selectable::Awake();
    if (ToggleGroup* g = group.Get()) g->RegisterToggle(this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
    group = value;
    if (value) {
        value->RegisterToggle(this);
        // A toggle that joins while on wins: those already on in the new group go off.
        if (isOn && IsActiveAndEnabled()) value->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* value) {
    graphic = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    ToggleGroup* g = group.Get();
    // The last toggle of a group that may not be empty stays on.
    if (!value && g && !g->GetAllowSwitchOff() && IsActiveAndEnabled() && g->ActiveToggles().size() <= 1) return;
    // Stored before the group is told, so listeners of a toggle being turned off already see this
    // one on.
    isOn = value;
    if (g && isOn && IsActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Deserialize(const Json& fields, TemplateContext& context) {
    Selectable::Deserialize(fields, context);
    // Written directly, not through Set: no listener runs and no other toggle goes off. When
    // several of a group load as on, ToggleGroup::Start settles it.
    if (auto it = fields.find("isOn"); it != fields.end() && it->is_boolean()) isOn = it->get<bool>();
    if (auto it = fields.find("group"); it != fields.end() && it->is_string())
        if (GameObject* go = context.FindObject(it->get<std::string>())) {
            group = go->GetComponent<ToggleGroup>();
            if (!group) context.Warn("no ToggleGroup at " + it->get<std::string>());
        }
    if (auto it = fields.find("graphic"); it != fields.end() && it->is_string())
        if (GameObject* go = context.FindObject(it->get<std::string>())) graphic = go->GetComponent<Graphic>();
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& t : toggles)
        if (t.Get() == toggle) return;
    toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Listeners run inside the loop and may register or unregister toggles, which would break
    // iteration over the member itself.
    auto copy = toggles;
    for (auto& ref : copy) {
        Toggle* t = ref.Get();
        if (!t || t == toggle || !t->isOn) continue;
        t->isOn = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

// Goes by isOn alone, so a disabled toggle that is on counts too.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& ref : toggles)
        if (Toggle* t = ref.Get(); t && t->isOn) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto& ref : toggles)
        if (Toggle* t = ref.Get(); t && t->isOn) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, or Set would refuse to turn off the last toggle still on.
    allowSwitchOff = true;
    auto copy = toggles;
    for (auto& ref : copy)
        if (Toggle* t = ref.Get()) t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

// A group that may not be empty starts with exactly one toggle on.
void ToggleGroup::Start() {
    auto on = ActiveToggles();
    if (!allowSwitchOff && on.empty() && !toggles.empty())
        if (Toggle* first = toggles.front().Get()) first->SetIsOn(true);
    // The first registered stays. With A, B and C on, B goes off while three are on and C while
    // two are, so the last-toggle rule in Set stops neither.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

void ToggleGroup::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("allowSwitchOff"); it != fields.end() && it->is_boolean()) allowSwitchOff = it->get<bool>();
}

}  // namespace Engine
