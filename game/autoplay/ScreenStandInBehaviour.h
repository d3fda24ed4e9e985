#pragma once
/// ScreenStandInBehaviour: the home screen's start button, until the home screen exists; it goes when that
/// screen comes. The battle screen and the stage result screens are real; what a person cannot do without the
/// home overlay is press start ("battle.enter"). So while no bot plays (PressForPlayer), the stand-in presses it
/// for the person once the UI root is there and the boot has placed the player and the first monster, and
/// again ResultPause seconds after a result's back button took the person "home". The bot presses start itself.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "framework/core/UiHandlerSet.h"

namespace Korvane {

class ScreenStandInBehaviour : public Engine::Component {
public:
    /// Seconds between a result's back and the start pressed for a person.
    float ResultPause = 1.0f;
    /// Press start for a person while no autoplay bot plays.
    bool PressForPlayer = true;

    /// Starts pressed for the person so far.
    int StartsPressed() const { return startsPressed; }

    /// Fields: "resultPause", "pressForPlayer".
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Update() override;

private:
    Engine::Task<> OnBack();
    /// Registers the back handlers with the current UI event centre, once per centre; true when it did.
    bool Register();
    bool PressesForPlayer() const;
    Engine::Routine PressStartWhenReady();
    Engine::Routine PressAfterPause();
    void PressStart();

    int startsPressed = 0;
    UIFrameWork::UiHandlerSet uiHandlers;
};

}  // namespace Korvane
