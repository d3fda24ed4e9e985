#pragma once
/// Toggle: an on/off switch with a check graphic shown while on. In a ToggleGroup at most one toggle is on;
/// switching on one turns the others off first (their listeners hear false before the new one hears true).
/// A group that does not allow switch-off keeps its last toggle on when it is clicked again.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* GetGroup() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);
    /// The check mark (shown while on).
    Graphic* GetGraphic() const { return graphic.Get(); }
    void SetGraphic(Graphic* value);
    Signal<bool>& OnValueChanged() { return onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

    /// Fields: "isOn", "group" (path of the ToggleGroup's object in the template), "graphic" (path).
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn = false;
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;
    Signal<bool> onValueChanged;
};

class ToggleGroup : public Component {
public:
    bool GetAllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// Turns every other toggle of the group off (with their listeners when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }

    /// Fields: "allowSwitchOff".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Start() override;

private:
    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace Engine
