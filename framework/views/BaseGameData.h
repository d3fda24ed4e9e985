#pragma once
/// A data component a game view displays; the view redraws through OnValueChanged.
#include <functional>

#include "engine/core/Component.h"

namespace Korvane::UIFrameWork {

class BaseGameData : public Engine::Component {
public:
    std::function<void(BaseGameData*)> OnValueChanged;
    virtual void OnEnter() {}
    virtual void OnExit() {}
};

}  // namespace Korvane::UIFrameWork
