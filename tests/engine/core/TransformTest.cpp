/*
 * Checks transform placement against hand-worked numbers: composition through a parent,
 * reparenting, sibling order, lookups by path and tag, and rectangles laid out from anchors. Each
 * test builds a small tree in the fixture's world, edits it and reads the result back at once,
 * without stepping a frame, so a setter's effect has to show in the very next read. Later checks
 * in a test build on its earlier edits, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class TransformTest : public Testing::WorldTest {
protected:
    // The tolerance absorbs the rounding that sine and cosine leave in rotated placements. A
    // failure is reported at these lines rather than at the calling test's.
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};

TEST_F(TransformTest, WorldPlacementComposesParentRotationAndScale) {
    Transform* parent = W().CreateGameObject("P")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    Transform* child = W().CreateGameObject("C", parent)->GetTransform();
    child->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by 10 to (10, 2).
    ExpectNear(child->GetPosition(), {10, 2, 0});
    EXPECT_NEAR(child->GetRotation(), 90, 1e-4f);
    child->SetPosition({10, 4, 0});
    // The setter runs the chain backwards: (10, 4) less the parent's (10, 0) is (0, 4), turned
    // back (4, 0), halved (2, 0).
    ExpectNear(child->GetLocalPosition(), {2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -1, 0})), {3, -1, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    Transform* a = W().CreateGameObject("A")->GetTransform();
    a->SetLocalPosition({5, 5, 0});
    Transform* b = W().CreateGameObject("B")->GetTransform();
    b->SetLocalPosition({1, 1, 0});
    b->SetParent(a, true);
    ExpectNear(b->GetPosition(), {1, 1, 0});
    ExpectNear(b->GetLocalPosition(), {-4, -4, 0});
    Transform* c = W().CreateGameObject("C")->GetTransform();
    c->SetLocalPosition({1, 1, 0});
    c->SetParent(a, false);
    ExpectNear(c->GetPosition(), {6, 6, 0});
    EXPECT_FALSE(a->SetParent(c)) << "a parent inside its own subtree would make a cycle";
}

TEST_F(TransformTest, SiblingOrderPathLookupAndDetach) {
    Transform* root = W().CreateGameObject("Root")->GetTransform();
    Transform* x = W().CreateGameObject("X", root)->GetTransform();
    Transform* y = W().CreateGameObject("Y", root)->GetTransform();
    Transform* z = W().CreateGameObject("Z", root)->GetTransform();
    W().CreateGameObject("Deep", y);
    z->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), z);
    // Moving Z to the front shifts the others up by one: Z, X, Y.
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    z->SetAsLastSibling();
    EXPECT_EQ(z->GetSiblingIndex(), 2);
    EXPECT_EQ(root->Find("Y/Deep")->GetGameObject()->Name(), "Deep");
    EXPECT_EQ(root->Find("Y/Nope"), nullptr);
    EXPECT_EQ(W().Find("Root/Y/Deep")->Name(), "Deep");
    // Only Y is switched off; Deep drops out of the world lookup because its parent is inactive.
    y->GetGameObject()->SetActive(false);
    EXPECT_EQ(W().Find("Root/Y/Deep"), nullptr) << "lookups from the world see active objects only";
    EXPECT_NE(root->Find("Y/Deep"), nullptr) << "child lookups see inactive ones";
    root->DetachChildren();
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_EQ(x->GetParent(), nullptr);
}

TEST_F(TransformTest, FindByTagAndByComponentType) {
    GameObject* m = W().CreateGameObject("Monster");
    m->SetTag("Monster");
    EXPECT_EQ(W().FindWithTag("Monster"), m);
    EXPECT_EQ(W().FindGameObjectsWithTag("Monster").size(), 1u);
    m->SetActive(false);
    EXPECT_EQ(W().FindWithTag("Monster"), nullptr);
}

TEST_F(TransformTest, RectTransformFollowsAnchorsPivotAndParentSize) {
    GameObject* canvas = W().CreateGameObject("Canvas", nullptr, true);
    RectTransform* c = canvas->GetRectTransform();
    c->SetSizeDelta({720, 1280});
    RectTransform* panel = W().CreateGameObject("Panel", c, true)->GetRectTransform();
    // Stretched across the bottom 537 pixels.
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 0});
    panel->SetPivot({0.5f, 0});
    panel->SetSizeDelta({0, 537});
    panel->SetAnchoredPosition({0, 0});
    // The anchors span the full width and no height, so the size is 720 * 1 + 0 by 1280 * 0 + 537.
    // The rectangle is relative to its own pivot, hence x = -0.5 * 720.
    EXPECT_EQ(panel->GetRect(), Rect(-360, 0, 720, 537));
    ExpectNear(panel->GetLocalPosition(), {0, -640, 0});
    RectTransform* button = W().CreateGameObject("Button", panel, true)->GetRectTransform();
    button->SetAnchorMin({1, 1});
    button->SetAnchorMax({1, 1});
    button->SetPivot({1, 1});
    button->SetSizeDelta({96, 96});
    button->SetAnchoredPosition({-10, -10});
    Vector3 corners[4];
    button->GetWorldCorners(corners);
    // The panel's top edge is at -640 + 537 = -103 and its right edge at 360; the offset of -10 on
    // both axes gives (350, -113).
    ExpectNear(corners[2], {350, -113, 0});  // upper-right: 10 px in from the panel's upper-right corner
    ExpectNear(corners[0], {254, -209, 0});
    button->SetLocalPosition(button->GetLocalPosition() + Vector3(5, 0, 0));
    // Writing the local position has to feed back into the anchored position: x goes from -10 to
    // -5.
    EXPECT_EQ(button->AnchoredPosition(), Vector2(-5, -10));
}

}  // namespace
