// Children built from templates under a node, and cleared again.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/utils/TransformExtension.h"
#include "tests/support/HeadlessWorld.h"

using Korvane::UIFrameWork::TransformExtension;

namespace {

class TransformExtensionTest : public Testing::WorldTest {};

TEST_F(TransformExtensionTest, AddsNamedChildrenKeepingTheirLocalPlacementAndDestroysThemAtFrameEnd) {
    Engine::GameObject* list = W().CreateGameObject("List");
    // The parent is moved off the origin so that local and world placement differ. Had the child
    // kept its world position instead, its local x would be 5 - 100 = -95.
    list->GetTransform()->SetLocalPosition({100, 0, 0});
    // The template's own name, "Cell", must give way to the name passed in, while the nested
    // "Label" keeps its name.
    const Engine::Json cell = {{"name", "Cell"}, {"position", {5, 6, 0}}, {"children", {{{"name", "Label"}}}}};
    Engine::Transform* a = TransformExtension::AddChildFromPrefab(list->GetTransform(), cell, "Item0");
    Engine::Transform* b = TransformExtension::AddChildFromPrefab(list->GetTransform(), cell, "Item1");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetGameObject()->Name(), "Item0");
    EXPECT_EQ(a->GetParent(), list->GetTransform());
    EXPECT_EQ(a->GetLocalPosition(), Engine::Vector3(5, 6, 0));
    // The second copy has a subtree of its own, built from the same template.
    EXPECT_NE(list->Find("Item1/Label"), nullptr);
    // An unknown template path and a null parent both give null instead of a child.
    EXPECT_EQ(TransformExtension::AddChildFromPrefab(list->GetTransform(), std::string("Prefab/NoSuch"), "x"), nullptr);
    EXPECT_EQ(TransformExtension::AddChildFromPrefab(nullptr, cell, "x"), nullptr);

    // Taken before the children are destroyed: unlike the plain pointer a, the reference can still
    // be tested after the object is gone.
    Engine::Ref<Engine::GameObject> first(a->GetGameObject());
    TransformExtension::DestroyChildren(list->GetTransform());
    EXPECT_TRUE(first);  // gone only when the frame ends
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(list->GetTransform()->ChildCount(), 0);
}

}  // namespace
