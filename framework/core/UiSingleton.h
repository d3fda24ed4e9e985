#pragma once
/// The framework's centres are explicitly created holders (UIRoot::Init creates them); the engine owns the shape.
#include "engine/core/Singletons.h"

namespace Korvane::UIFrameWork {
using Engine::UiSingleton;
}
