#pragma once
/// Node helpers for building lists from templates.
#include <string>

#include "engine/core/Json.h"

namespace Engine {
class Transform;
}

namespace Korvane::UIFrameWork {

struct TransformExtension {
    /// Destroys the object of every child of node (at the end of the frame, as every destruction).
    static void DestroyChildren(Engine::Transform* node);
    /// Instantiates the template resource under node keeping its local placement and names it name; nullptr
    /// when node is null or the template is missing.
    static Engine::Transform* AddChildFromPrefab(Engine::Transform* node, const std::string& templatePath,
                                                 const std::string& name);
    /// The same from a template node that is already loaded.
    static Engine::Transform* AddChildFromPrefab(Engine::Transform* node, const Engine::Json& templateNode,
                                                 const std::string& name);
};

}  // namespace Korvane::UIFrameWork
