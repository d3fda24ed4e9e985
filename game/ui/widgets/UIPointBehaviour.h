#pragma once
/// UIPointBehaviour: a point image of the battle screen (a progress step, a CP point) with three looks: normal,
/// active and disabled, each its own sprite under "Art/Icon/UI/", and a blink its animator plays.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class Image;
}  // namespace Engine

namespace Korvane::UI {

class UIPointBehaviour : public Engine::Component {
public:
    static constexpr const char* SpriteFolder = "Art/Icon/UI/";
    static constexpr const char* AnimatorState = "State";

    /// Sprite names as the layout sets them ("point_cp_normal"); an empty one leaves that state without a path.
    std::string NormalPath, ActivePath, DisablePath;

    /// 1: active, 0: normal, anything else (the screens use -1): disabled. The animator's "State" is the blink
    /// flag. A state whose sprite name is empty shows the normal sprite.
    void SetState(int s, bool blink);
    int GetState() const { return state; }
    /// The resource path the state's sprite comes from; empty when its name is.
    const std::string& PathFor(int s) const;

    /// Fields: "NormalPath", "ActivePath", "DisablePath".
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Awake() override;

private:
    void Show(const std::string& path);

    Engine::Ref<Engine::Image> img;
    Engine::Ref<Engine::Animator> animator;
    std::string normalPath, activePath, disablePath;
    int state = 0;
};

}  // namespace Korvane::UI
