#pragma once
/// ToastManager: short messages ("无需装填") that show over everything and fade out by themselves. Each new toast
/// appears at the centre of the upper canvas and pushes the ones still showing up, 80 design pixels apart, the
/// oldest highest. Finished toasts are deactivated and kept for the next message.
///
///   ToastManager::Instance()->AppendToast(DataCache::ToastNoNeedLoad);
///
/// The toasts live under "Toasts" on the upper canvas, which goes with its scene while the manager is kept
/// across loads: toasts and a holder that are gone (or doomed) are dropped from both lists before any reuse.
/// Main thread only.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Singletons.h"

namespace Korvane {

class ToastClipBehaviour;

class ToastManager : public Engine::SingletonComponent<ToastManager> {
public:
    static constexpr const char* ToastTemplate = "Prefab/UI/ToastClip";
    static constexpr const char* HolderName = "Toasts";
    static constexpr const char* UpperCanvasTag = "UIUpperCanvas";
    /// Design pixels between one toast and the next older one.
    static constexpr float Spacing = 80;

    /// Shows text as the newest toast and returns it; nullptr (logged once) without an upper canvas or the
    /// toast template.
    ToastClipBehaviour* AppendToast(const std::string& text);
    /// A toast's fade ended: it leaves the screen and waits for reuse. Ignores a toast already back.
    void OnClipEnd(ToastClipBehaviour* toast);

    /// Live toasts on screen, oldest first.
    std::vector<ToastClipBehaviour*> ActiveClips();
    /// Live toasts waiting for reuse.
    size_t IdleCount();
    /// The "Toasts" object under the upper canvas, made when missing; nullptr without an upper canvas.
    Engine::Transform* ClipHolder();

    /// Field: "toastClipPrefab", the template's resource path.
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void OnSingletonAwake() override;

private:
    /// Forgets toasts whose objects are gone or going (a scene load, the UI root clearing the canvas).
    void DropGone();
    ToastClipBehaviour* TakeToast(Engine::Transform* holder);

    std::string toastClipPrefabPath = ToastTemplate;
    Engine::Json toastClipPrefab;
    std::vector<Engine::Ref<ToastClipBehaviour>> clipStack;
    std::vector<Engine::Ref<ToastClipBehaviour>> activeClips;
    Engine::Ref<Engine::Transform> clipHolder;
    bool warnedNoCanvas = false;
    bool warnedNoTemplate = false;
};

}  // namespace Korvane
