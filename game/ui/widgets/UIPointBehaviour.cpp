/*
 * Maps an integer state to one of three sprite paths and puts that sprite on the image. Awake
 * builds the paths from the public names, so it must run before SetState, and a name changed
 * afterwards has no effect.
 */
#include "game/ui/widgets/UIPointBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/content/Template.h"
#include "engine/ui/Image.h"
#include "game/ui/UIResourceCache.h"

namespace Korvane::UI {

namespace {
std::string PathOf(const std::string& name) {
    // An empty name stays empty instead of becoming the bare folder, which keeps the empty checks
    // in SetState and Show working.
    return name.empty() ? std::string() : UIPointBehaviour::SpriteFolder + name;
}
}  // namespace

void UIPointBehaviour::Awake() {
    img = GetComponent<Engine::Image>();
    animator = GetComponent<Engine::Animator>();
    normalPath = PathOf(NormalPath);
    activePath = PathOf(ActivePath);
    disablePath = PathOf(DisablePath);
    Show(normalPath);
}

const std::string& UIPointBehaviour::PathFor(int s) const {
    return s == 1 ? activePath : s == 0 ? normalPath : disablePath;
}

void UIPointBehaviour::SetState(int s, bool blink) {
    state = s;
    const std::string& path = PathFor(s);
    // With ActivePath empty, state 1 shows the normal sprite although PathFor(1) still returns an
    // empty path.
    Show(path.empty() ? normalPath : path);
    if (Engine::Animator* a = animator.Get()) a->SetInteger(AnimatorState, blink ? 1 : 0);
}

void UIPointBehaviour::Show(const std::string& path) {
    Engine::Image* image = img.Get();
    if (!image || path.empty()) return;
    // When the cache gives no sprite, the image keeps the one it has.
    if (Engine::SpritePtr sprite = UIResourceCache::Get(path)) image->SetSprite(sprite);
}

void UIPointBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    for (auto [key, out] : {std::pair{"NormalPath", &NormalPath}, std::pair{"ActivePath", &ActivePath},
                            std::pair{"DisablePath", &DisablePath}}) {
        auto it = fields.find(key);
        if (it == fields.end()) continue;
        if (it->is_string()) *out = it->get<std::string>();
        else context.Warn(std::string("UIPointBehaviour ") + key + " must be a sprite name");
    }
}

}  // namespace Korvane::UI
