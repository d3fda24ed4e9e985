#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>

#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

struct Heard {
    std::string collider;  // object of the receiving collider
    std::string otherName;
    std::string otherTag;
};

/// Writes down every contact its object hears; optionally switches its own collider off on the first one,
/// as the game's bullet does.
class ContactRecorder : public Component, public IContactListener2D {
public:
    std::vector<Heard> heard;
    std::vector<Heard>* copyTo = nullptr;  // outlives the recorder, for sides that get destroyed
    bool disableOnContact = false;
    GameObject* destroyOnContact = nullptr;

    void OnTriggerEnter2D(const Contact2D& contact) override {
        heard.push_back({contact.collider->GetGameObject()->Name(), contact.OtherName(), contact.OtherTag()});
        if (copyTo) copyTo->push_back(heard.back());
        if (disableOnContact) contact.collider->SetEnabled(false);
        if (destroyOnContact) Engine::Destroy(destroyOnContact);
        destroyOnContact = nullptr;
    }
};

class ContactTest : public Testing::WorldTest {
protected:
    GameObject* Make(const std::string& name, const std::string& tag, Vector2 position, float rotation = 0) {
        GameObject* go = W().CreateGameObject(name);
        go->SetTag(tag);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetLocalRotation(rotation);
        return go;
    }
    static ContactRecorder* Listen(GameObject* go) { return go->AddComponent<ContactRecorder>(); }
    static void Kinematic(GameObject* go) {
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    }
    // A bullet as the game makes it: a small circle with no body of its own.
    GameObject* Bullet(Vector2 position, float radius = 0.05f) {
        GameObject* go = Make("Bullet", "Bullet", position);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }
};

enum class Shape { Box, Circle, Capsule };

struct ShapeCase {
    const char* name;
    Shape shape;
    Vector2 size;    // box and capsule size; circle: x is the radius
    Vector2 offset;
    float rotation;  // degrees of the target object
    float scale;
    Vector2 probe;   // where the small circle is put, relative to the target's origin
    bool touches;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeContactTest : public ContactTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeContactTest, ReportsFirstContactToBothSidesWithTheOthersNameAndTag) {
    const ShapeCase& c = GetParam();
    const Vector2 origin{3, -2};
    GameObject* target = Make("NormalColl", "Monster", origin, c.rotation);
    target->GetTransform()->SetLocalScale({c.scale, c.scale, 1});
    Kinematic(target);
    switch (c.shape) {
        case Shape::Box: {
            auto* box = target->AddComponent<BoxCollider2D>();
            box->SetSize(c.size);
            box->SetOffset(c.offset);
            break;
        }
        case Shape::Circle: {
            auto* circle = target->AddComponent<CircleCollider2D>();
            circle->SetRadius(c.size.x);
            circle->SetOffset(c.offset);
            break;
        }
        case Shape::Capsule: {
            auto* capsule = target->AddComponent<CapsuleCollider2D>();
            capsule->SetSize(c.size);
            capsule->SetOffset(c.offset);
            break;
        }
    }
    ContactRecorder* targetHeard = Listen(target);
    ContactRecorder* bulletHeard = Listen(Bullet(origin + c.probe, 0.02f));

    world.Step(3);

    if (!c.touches) {
        EXPECT_TRUE(bulletHeard->heard.empty());
        EXPECT_TRUE(targetHeard->heard.empty());
        return;
    }
    ASSERT_EQ(bulletHeard->heard.size(), 1u) << "one first contact, however many frames they overlap";
    EXPECT_EQ(bulletHeard->heard[0].otherName, "NormalColl");
    EXPECT_EQ(bulletHeard->heard[0].otherTag, "Monster");
    ASSERT_EQ(targetHeard->heard.size(), 1u);
    EXPECT_EQ(targetHeard->heard[0].otherName, "Bullet");
    EXPECT_EQ(targetHeard->heard[0].otherTag, "Bullet");
}

// Each shape once inside and once just outside, so a wrong rotation, offset or size shows as a wrong verdict.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeContactTest,
    ::testing::Values(
        ShapeCase{"BoxEdge", Shape::Box, {1, 0.4f}, {}, 0, 1, {0.47f, 0}, true},
        ShapeCase{"BoxAbove", Shape::Box, {1, 0.4f}, {}, 0, 1, {0, 0.3f}, false},
        ShapeCase{"BoxTurnedEdge", Shape::Box, {1, 0.4f}, {}, 90, 1, {0, 0.47f}, true},
        ShapeCase{"BoxTurnedSide", Shape::Box, {1, 0.4f}, {}, 90, 1, {0.45f, 0}, false},
        ShapeCase{"BoxOffsetTurns", Shape::Box, {0.2f, 0.2f}, {1, 0}, 90, 1, {0, 1}, true},
        ShapeCase{"BoxOffsetNotLeftBehind", Shape::Box, {0.2f, 0.2f}, {1, 0}, 90, 1, {1, 0}, false},
        ShapeCase{"CircleOffsetRim", Shape::Circle, {0.5f, 0}, {1, 0}, 0, 1, {1.48f, 0}, true},
        ShapeCase{"CircleOffsetOrigin", Shape::Circle, {0.5f, 0}, {1, 0}, 0, 1, {0, 0}, false},
        ShapeCase{"CircleScaled", Shape::Circle, {0.5f, 0}, {}, 0, 2, {0.95f, 0}, true},
        ShapeCase{"CircleUnscaledMiss", Shape::Circle, {0.5f, 0}, {}, 0, 1, {0.6f, 0}, false},
        ShapeCase{"CapsuleEnd", Shape::Capsule, {0.2f, 2}, {}, 0, 1, {0, 0.97f}, true},
        ShapeCase{"CapsuleSide", Shape::Capsule, {0.2f, 2}, {}, 0, 1, {0.9f, 0}, false},
        ShapeCase{"CapsuleRoundCorner", Shape::Capsule, {0.4f, 2}, {}, 0, 1, {0.18f, 0.95f}, false},
        ShapeCase{"CapsuleTurned90", Shape::Capsule, {0.2f, 2}, {}, 90, 1, {0.97f, 0}, true},
        ShapeCase{"CapsuleTurned90Miss", Shape::Capsule, {0.2f, 2}, {}, 90, 1, {0, 0.9f}, false},
        ShapeCase{"CapsuleTurned45", Shape::Capsule, {0.2f, 2}, {}, 45, 1, {-0.6f, 0.6f}, true},
        ShapeCase{"CapsuleTurned45OtherDiagonal", Shape::Capsule, {0.2f, 2}, {}, 45, 1, {0.6f, 0.6f}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ContactTest, FastSmallCircleCrossingAThinBoxInOneFrameStillHits) {
    GameObject* wall = Make("CriticalColl", "Monster", {1, 0});
    Kinematic(wall);
    wall->AddComponent<BoxCollider2D>()->SetSize({0.05f, 1});
    ContactRecorder* wallHeard = Listen(wall);
    GameObject* bullet = Bullet({0, 0.1f});
    ContactRecorder* bulletHeard = Listen(bullet);

    world.Step();
    // 2 world units in one frame: twenty diameters, far past the wall, touching it at neither end.
    bullet->GetTransform()->SetPosition({2, 0.1f});
    world.Step();
    ASSERT_EQ(bulletHeard->heard.size(), 1u);
    EXPECT_EQ(bulletHeard->heard[0].otherName, "CriticalColl");
    EXPECT_EQ(bulletHeard->heard[0].otherTag, "Monster");
    ASSERT_EQ(wallHeard->heard.size(), 1u);
    EXPECT_EQ(wallHeard->heard[0].otherName, "Bullet");

    // A path that passes beside the wall is no hit.
    bullet->GetTransform()->SetPosition({2, 0.7f});
    world.Step();
    bullet->GetTransform()->SetPosition({0, 0.7f});
    world.Step();
    EXPECT_EQ(bulletHeard->heard.size(), 1u);
}

TEST_F(ContactTest, FastCollidersThatBothMoveMeetMidFrame) {
    // Each moves past where the other ends up; only their paths in time cross.
    GameObject* a = Make("A", "Monster", {-1, 0});
    Kinematic(a);
    a->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    ContactRecorder* aHeard = Listen(a);
    GameObject* b = Bullet({1, 0});
    world.Step();
    a->GetTransform()->SetPosition({1, 0});
    b->GetTransform()->SetPosition({-1, 0});
    world.Step();
    ASSERT_EQ(aHeard->heard.size(), 1u);
    EXPECT_EQ(aHeard->heard[0].otherName, "Bullet");
}

// A bullet that crosses two areas within one frame hears the one it reached first; having switched its
// collider off, it hears no other.
TEST_F(ContactTest, ContactsOfOneFrameArriveInTheOrderTheyHappened) {
    for (float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction);
        // Made in the same order both times, so creation order cannot be what decides.
        GameObject* near = Make("NormalColl", "Monster", {0.5f * direction, 0});
        GameObject* far = Make("CriticalColl", "Monster", {1.0f * direction, 0});
        for (GameObject* area : {near, far}) {
            Kinematic(area);
            area->AddComponent<BoxCollider2D>()->SetSize({0.1f, 1});
        }
        GameObject* bullet = Bullet({0, 0});
        ContactRecorder* heard = Listen(bullet);
        heard->disableOnContact = true;
        world.Step();
        bullet->GetTransform()->SetPosition({1.5f * direction, 0});
        world.Step(2);
        ASSERT_EQ(heard->heard.size(), 1u);
        EXPECT_EQ(heard->heard[0].otherName, "NormalColl");
        for (GameObject* go : {near, far, bullet}) W().Destroy(go);
        world.Step();
    }
}

TEST_F(ContactTest, TouchingAgainAfterLeavingOrAfterReenablingIsANewFirstContact) {
    GameObject* area = Make("NormalColl", "Monster", {0, 0});
    Kinematic(area);
    area->AddComponent<BoxCollider2D>();
    GameObject* bullet = Bullet({0, 0});
    auto* collider = bullet->GetComponent<CircleCollider2D>();
    ContactRecorder* heard = Listen(bullet);

    world.Step(5);
    EXPECT_EQ(heard->heard.size(), 1u);

    collider->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(heard->heard.size(), 1u) << "a disabled collider hears nothing";
    collider->SetEnabled(true);
    world.Step();
    EXPECT_EQ(heard->heard.size(), 2u);

    // Leaving slowly (no sweep through anything) and coming back.
    for (float x : {0.7f, 1.4f, 2.1f}) {
        bullet->GetTransform()->SetPosition({x, 0});
        world.Step();
    }
    EXPECT_EQ(heard->heard.size(), 2u);
    bullet->GetTransform()->SetPosition({0.3f, 0});
    world.Step();
    EXPECT_EQ(heard->heard.size(), 3u);

    bullet->SetActive(false);
    world.Step();
    bullet->SetActive(true);
    world.Step();
    EXPECT_EQ(heard->heard.size(), 4u) << "an object switched back on enters again";
}

TEST_F(ContactTest, WhichPairsTouch) {
    // Two colliders without bodies (two bullets of one shot) never touch each other.
    ContactRecorder* first = Listen(Bullet({0, 0}));
    ContactRecorder* second = Listen(Bullet({0.01f, 0}));
    // Two colliders of one body never touch each other either; the body's object hears its children's contacts.
    GameObject* monster = Make("Monster", "Monster", {5, 0});
    Kinematic(monster);
    ContactRecorder* monsterHeard = Listen(monster);
    monster->AddComponent<BoxCollider2D>();
    GameObject* part = W().CreateGameObject("Part", monster->GetTransform());
    part->AddComponent<CircleCollider2D>();
    // A static body counts as no body.
    GameObject* wall = Make("Wall", "Untagged", {0, 0});
    wall->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    wall->AddComponent<BoxCollider2D>();

    world.Step(2);
    EXPECT_TRUE(first->heard.empty());
    EXPECT_TRUE(second->heard.empty());
    EXPECT_TRUE(monsterHeard->heard.empty());

    GameObject* probe = Bullet({5.4f, 0});
    world.Step();
    // The probe overlaps both the box and the child circle: the body's object hears both.
    ASSERT_EQ(monsterHeard->heard.size(), 2u);
    for (const Heard& h : monsterHeard->heard) EXPECT_EQ(h.otherName, "Bullet");
    ASSERT_NE(probe, nullptr);
}

TEST_F(ContactTest, CollidersFollowTheirBodyWhenItIsTakenAwayOrAdded) {
    GameObject* a = Bullet({0, 0});
    ContactRecorder* heard = Listen(a);
    GameObject* b = Make("Other", "Monster", {0, 0});
    b->AddComponent<BoxCollider2D>();
    world.Step();
    EXPECT_TRUE(heard->heard.empty());
    Kinematic(b);  // a body added under existing colliders makes the pair count
    world.Step();
    EXPECT_EQ(heard->heard.size(), 1u);
}

// Frames where nothing moves leave Box2D alone; whatever comes after them must still be seen, whether it is a
// move, a shape growing in place, a body changing type (the wall below) or a collider added.
TEST_F(ContactTest, ChangesAfterQuietFramesAreStillSeen) {
    struct Case {
        const char* name;
        std::function<void(GameObject* area, GameObject* bullet)> change;
        size_t heard;  // contacts the bullet hears after the change
    };
    const Case cases[] = {
        {"moved in", [](GameObject*, GameObject* bullet) { bullet->GetTransform()->SetPosition({0, 0.1f}); }, 1},
        {"grown in place", [](GameObject*, GameObject* bullet) { bullet->GetComponent<CircleCollider2D>()->SetRadius(0.4f); }, 1},
        {"scaled in place", [](GameObject*, GameObject* bullet) { bullet->GetTransform()->SetLocalScale({8, 8, 1}); }, 1},
        {"area turned", [](GameObject* area, GameObject*) { area->GetTransform()->SetLocalRotation(90); }, 1},
        {"nothing", [](GameObject*, GameObject*) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An area 1 wide and 0.2 high; the bullet waits above it, out of reach until the area stands up.
        GameObject* area = Make("NormalColl", "Monster", {0, 0});
        Kinematic(area);
        area->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
        GameObject* bullet = Bullet({0, 0.45f});
        ContactRecorder* heard = Listen(bullet);
        world.Step(4);
        ASSERT_TRUE(heard->heard.empty());
        c.change(area, bullet);
        world.Step(2);
        EXPECT_EQ(heard->heard.size(), c.heard);
        for (GameObject* go : {area, bullet}) W().Destroy(go);
        world.Step();
    }

    // A static area overlapping a waiting bullet counts once its body turns kinematic, without anything moving.
    GameObject* wall = Make("Wall", "Untagged", {0, 0});
    wall->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    wall->AddComponent<BoxCollider2D>();
    ContactRecorder* heard = Listen(Bullet({0, 0}));
    world.Step(4);
    ASSERT_TRUE(heard->heard.empty());
    wall->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    world.Step();
    EXPECT_EQ(heard->heard.size(), 1u);
    // A collider added over the waiting bullet after more quiet frames.
    world.Step(4);
    GameObject* late = Make("Late", "Monster", {0, 0});
    Kinematic(late);
    late->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    world.Step();
    ASSERT_EQ(heard->heard.size(), 2u);
    EXPECT_EQ(heard->heard[1].otherName, "Late");
}

// Random edits over many frames, once as they come (quiet frames leave Box2D alone) and once with a far-off
// body that changes type every frame, which has Box2D step in every frame without moving anything in its
// trees: both runs, each in a world of its own, must hear the same contacts in the same frames and order.
TEST(ContactRandomTest, RandomEditsHearTheSameWhetherOrNotBox2DStepsEveryFrame) {
    auto run = [](bool stepEveryFrame) {
        Testing::HeadlessWorld headless;
        World& w = headless.World();
        std::vector<Heard> heard;
        std::mt19937 random(2024);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        auto make = [&](const std::string& name, Vector2 at) {
            GameObject* go = w.CreateGameObject(name);
            go->GetTransform()->SetPosition(at);
            return go;
        };
        std::vector<GameObject*> objects;
        for (int i = 0; i < 3; ++i) {
            GameObject* area = make("A" + std::to_string(i), {uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f)});
            area->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            area->AddComponent<BoxCollider2D>()->SetSize({uniform(0.3f, 1.2f), uniform(0.3f, 1.2f)});
            objects.push_back(area);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* bullet = make("B" + std::to_string(i), {uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f)});
            bullet->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
            objects.push_back(bullet);
        }
        for (GameObject* go : objects) go->AddComponent<ContactRecorder>()->copyTo = &heard;
        GameObject* far = make("Far", {1000, 1000});
        auto* farBody = far->AddComponent<Rigidbody2D>();
        farBody->SetGravityScale(0);
        far->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        for (int frame = 0; frame < 2000; ++frame) {
            if (pick(2) == 0) {
                GameObject* go = objects[static_cast<size_t>(pick(6))];
                Transform* t = go->GetTransform();
                const bool area = go->GetComponent<Rigidbody2D>() != nullptr;
                switch (pick(7)) {
                    case 0: t->SetPosition({uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f)}); break;
                    case 1: t->SetPosition(t->GetPosition() + Vector3(uniform(-0.2f, 0.2f), uniform(-0.2f, 0.2f), 0)); break;
                    case 2: t->SetLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), 1}); break;
                    case 3: t->SetLocalRotation(uniform(0, 360)); break;
                    case 4:
                        if (area) go->GetComponent<BoxCollider2D>()->SetSize({uniform(0.3f, 1.5f), uniform(0.3f, 1.5f)});
                        else go->GetComponent<CircleCollider2D>()->SetRadius(uniform(0.05f, 0.5f));
                        break;
                    case 5: {
                        Collider2D* c = go->GetComponent<Collider2D>();
                        c->SetEnabled(!c->Enabled());
                        break;
                    }
                    case 6:
                        if (area) {
                            auto* body = go->GetComponent<Rigidbody2D>();
                            body->SetBodyType(body->GetBodyType() == RigidbodyType2D::Static ? RigidbodyType2D::Kinematic
                                                                                             : RigidbodyType2D::Static);
                        } else {
                            go->SetActive(!go->ActiveSelf());
                        }
                        break;
                }
            }
            if (stepEveryFrame)
                farBody->SetBodyType(frame % 2 ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
            heard.push_back({"frame " + std::to_string(frame), "", ""});
            headless.Step();
        }
        // "frame N" markers, each followed by the contacts heard in that frame as "<receiver> <- <other>".
        std::vector<std::string> texts;
        for (const Heard& h : heard) texts.push_back(h.otherName.empty() ? h.collider : h.collider + " <- " + h.otherName);
        return texts;
    };
    const auto quiet = run(false);
    const auto busy = run(true);
    EXPECT_EQ(quiet, busy);
    EXPECT_GT(quiet.size(), 2000u + 100u) << "the random edits should make a fair number of contacts";
}

TEST_F(ContactTest, ADestroyedOrSwitchedOffSideIsSkipped) {
    GameObject* area = Make("NormalColl", "Monster", {0, 0});
    Kinematic(area);
    area->AddComponent<BoxCollider2D>();
    ContactRecorder* areaHeard = Listen(area);
    GameObject* bullet = Bullet({0, 0});
    std::vector<Heard> bulletHeard;
    Listen(bullet)->copyTo = &bulletHeard;
    const Ref<GameObject> bulletRef(bullet);
    // The area's hook destroys the bullet: it is told nothing more, and no one crashes at the end of the frame.
    areaHeard->destroyOnContact = bullet;
    world.Step(2);
    EXPECT_FALSE(bulletRef);
    EXPECT_EQ(areaHeard->heard.size(), 1u);
    // Either side may be told first; whichever it is, the bullet hears at most the one it got before.
    EXPECT_LE(bulletHeard.size(), 1u);
    EXPECT_EQ(PhysicsWorld2D::For(W()).ColliderCount(), 1u);
}

TEST_F(ContactTest, DynamicBodiesFallByTheirGravityScaleAndHitTheGround) {
    GameObject* ground = Make("Ground", "Ground", {0, -3});
    ground->AddComponent<BoxCollider2D>()->SetSize({20, 0.5f});
    std::vector<GameObject*> balls;
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        GameObject* ball = Make("Ball", "Untagged", {scale * 2, 0});
        auto* body = ball->AddComponent<Rigidbody2D>();
        body->SetGravityScale(scale);
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        balls.push_back(ball);
    }
    ContactRecorder* groundHeard = Listen(ground);
    world.Advance(0.5);
    const float still = balls[0]->GetTransform()->GetPosition().y;
    const float one = balls[1]->GetTransform()->GetPosition().y;
    const float two = balls[2]->GetTransform()->GetPosition().y;
    EXPECT_FLOAT_EQ(still, 0);
    EXPECT_NEAR(one, -0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(two, 2 * one, 1e-3f);
    // The scale-2 ball has reached the ground by now (and fallen through: nothing is pushed apart).
    world.Advance(0.5);
    ASSERT_GE(groundHeard->heard.size(), 2u);
    EXPECT_EQ(groundHeard->heard[0].otherName, "Ball");
}

TEST_F(ContactTest, TemplatesBuildBodiesAndCollidersFromTheirFields) {
    const Json node = Json::parse(R"({
        "name": "CriticalColl", "tag": "Monster", "position": [2, 0, 0], "rotation": 90,
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
            {"type": "CapsuleCollider2D", "offset": [0, 0], "size": [0.2, 2], "direction": "Vertical"},
            {"type": "BoxCollider2D", "offset": [0, 10], "size": [1, 1], "enabled": false},
            {"type": "CircleCollider2D", "offset": [0, -10], "radius": "big"}
        ]})");
    GameObject* go = TemplateLoader::InstantiateNode(node, nullptr, "test");
    ASSERT_NE(go, nullptr);
    auto* body = go->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(go->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_TRUE(world.Log().ContainsSubstring("circle radius is not a number"));

    // Turned 90 degrees, the vertical capsule lies along x.
    ContactRecorder* heard = Listen(Bullet({2.95f, 0}));
    world.Step();
    ASSERT_EQ(heard->heard.size(), 1u);
    EXPECT_EQ(heard->heard[0].otherName, "CriticalColl");
}

}  // namespace
