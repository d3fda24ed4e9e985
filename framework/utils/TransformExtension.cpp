/*
 * Fills and empties a node's list of children. Both ways of adding a child instantiate a template
 * under the node and then share one step that names the result and returns its transform. A null
 * node is accepted everywhere and does nothing.
 */
#include "framework/utils/TransformExtension.h"

#include <vector>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Korvane::UIFrameWork {

void TransformExtension::DestroyChildren(Engine::Transform* node) {
    if (!node) return;
    // The children are gathered before the first Destroy call, so the index loop does not depend
    // on what destruction does to the child list.
    std::vector<Engine::GameObject*> children;
    for (int i = 0, n = node->ChildCount(); i < n; ++i) children.push_back(node->GetChild(i)->GetGameObject());
    for (Engine::GameObject* child : children) child->GetWorld().Destroy(child);
}

namespace {
// Passes a failed instantiation on as nullptr, so callers of AddChildFromPrefab must check the
// result before using it.
Engine::Transform* Named(Engine::GameObject* made, const std::string& name) {
    if (!made) return nullptr;
    made->SetName(name);
    return made->GetTransform();
}
}  // namespace

Engine::Transform* TransformExtension::AddChildFromPrefab(Engine::Transform* node, const std::string& templatePath,
                                                          const std::string& name) {
    if (!node) return nullptr;
    return Named(Engine::TemplateLoader::Instantiate(templatePath, node, false), name);
}

Engine::Transform* TransformExtension::AddChildFromPrefab(Engine::Transform* node, const Engine::Json& templateNode,
                                                          const std::string& name) {
    if (!node) return nullptr;
    return Named(Engine::TemplateLoader::InstantiateNode(templateNode, node, "TransformExtension"), name);
}

}  // namespace Korvane::UIFrameWork
