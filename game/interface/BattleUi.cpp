#include "game/interface/BattleUi.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Korvane {

namespace {

/// No facade: the battle still runs, and nothing of the UI shows.
class NullBattleUi final : public IBattleUi {
public:
    Engine::Task<void> ShowHomeUI() override { co_return; }
    Engine::Task<void> ShowOffline() override { co_return; }
    void ShowFlag(const std::string& text) override {
        Engine::Log::Debug("BattleUi: no UI facade; the banner \"" + text + "\" is not shown");
    }
    void ShowGuide(const std::string& pattern) override {
        Engine::Log::Debug("BattleUi: no UI facade; the guide \"" + pattern + "\" is not shown");
    }
    bool ExistGuide() override { return false; }
};

struct FacadeSlot {
    Engine::Ref<Engine::Component> component;  // reads empty once the facade's component is destroyed
    IBattleUi* ui = nullptr;                     // valid while component is
    std::function<IBattleUi*()> manager;
};

FacadeSlot& Slot() {
    static FacadeSlot slot;
    return slot;
}

IBattleUi* Resolve() {
    FacadeSlot& slot = Slot();
    if (slot.component) return slot.ui;
    IBattleUi* found = nullptr;
    if (Engine::World::HasCurrent()) found = Engine::World::Current().FindObjectOfType<IBattleUi>(true);
    if (!found && slot.manager) found = slot.manager();
    // Only a component can be held by a Ref; anything else would be a pointer that may dangle.
    auto* component = dynamic_cast<Engine::Component*>(found);
    slot.component = component;
    slot.ui = component ? found : nullptr;
    return slot.ui;
}

}  // namespace

IBattleUi& BattleUi::Current() {
    static NullBattleUi none;
    IBattleUi* ui = Resolve();
    return ui ? *ui : none;
}

bool BattleUi::HasFacade() { return Resolve() != nullptr; }

void BattleUi::Bind(std::function<IBattleUi*()> manager) {
    Slot().manager = std::move(manager);
    Slot().component.Reset();
    Slot().ui = nullptr;
}

void BattleUi::Reset() { Bind(nullptr); }

Engine::Task<void> BattleUi::ShowHomeUI() { return Current().ShowHomeUI(); }

Engine::Task<void> BattleUi::ShowOffline() { return Current().ShowOffline(); }

void BattleUi::ShowFlag(const std::string& text) { Current().ShowFlag(text); }

void BattleUi::ShowGuide(const std::string& pattern) { Current().ShowGuide(pattern); }

bool BattleUi::ExistGuide() { return Current().ExistGuide(); }

}  // namespace Korvane
