// Collider descriptions of the tables: the three shapes in world units, clear warnings for malformed ones,
// the kinematic body of the monsters' hit areas, real contacts, and every description the game ships.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/BulletConfig.h"
#include "game/data/ConfigLoader.h"
#include "game/data/MonsterConfig.h"
#include "game/utility/ColliderUtility.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::Vector2;
using Korvane::ColliderDescription;
using Korvane::ColliderUtility;
using Shape = ColliderDescription::Shape;

// Every case builds on an object of its own, so a component left by one case cannot satisfy the
// checks of the next. The world and its captured log live for one test.
class ColliderUtilityTest : public Testing::WorldTest {
protected:
    // Makes a new object on each call, even when the name repeats. The name matters for malformed
    // text, whose warning must contain it; the position matters for the contact cases.
    Engine::GameObject* Target(const std::string& name = "NormalColl", Vector2 at = {}) {
        Engine::GameObject* go = W().CreateGameObject(name);
        go->GetTransform()->SetPosition(at);
        return go;
    }
};

// One description with the collider it must give. For a circle, size.x holds the expected radius
// and size.y is not compared.
struct GoodCase {
    const char* text;
    Shape shape;
    // World units, a hundredth of the numbers in the text: "box,-35,95,140,80" gives offset
    // (-0.35, 0.95) and size (1.4, 0.8).
    Vector2 offset, size;
};

TEST_F(ColliderUtilityTest, BuildsEachShapeWithOffsetAndSizeInWorldUnits) {
    // The last two rows cover number formats: blanks around an item are ignored, a leading plus is
    // accepted, and 1e1 reads as 10, hence a radius of 0.1.
    const GoodCase cases[] = {
        {"cir,0,10,25", Shape::Circle, {0, 0.1f}, {0.25f, 0.25f}},
        {"box,-35,95,140,80", Shape::Box, {-0.35f, 0.95f}, {1.4f, 0.8f}},
        {"cap,0,35,60,70", Shape::Capsule, {0, 0.35f}, {0.6f, 0.7f}},
        {"cap,0,0,44,14", Shape::Capsule, {0, 0}, {0.44f, 0.14f}},
        {" box , 1.5 , -2.25 , 3 , 4 ", Shape::Box, {0.015f, -0.0225f}, {0.03f, 0.04f}},
        {"cir,+5,0,1e1", Shape::Circle, {0.05f, 0}, {0.1f, 0.1f}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::GameObject* go = Target();
        Engine::Collider2D* collider = ColliderUtility::GenerateCollider(go, c.text, false);
        ASSERT_NE(collider, nullptr);
        EXPECT_NEAR(collider->GetOffset().x, c.offset.x, 1e-6f);
        EXPECT_NEAR(collider->GetOffset().y, c.offset.y, 1e-6f);
        // The cast proves the concrete type behind the base pointer. A failed ASSERT leaves the
        // whole test, so the null pointer is not used and later cases do not run.
        switch (c.shape) {
            case Shape::Box: {
                auto* box = dynamic_cast<Engine::BoxCollider2D*>(collider);
                ASSERT_NE(box, nullptr);
                EXPECT_NEAR(box->GetSize().x, c.size.x, 1e-6f);
                EXPECT_NEAR(box->GetSize().y, c.size.y, 1e-6f);
                break;
            }
            case Shape::Capsule: {
                auto* capsule = dynamic_cast<Engine::CapsuleCollider2D*>(collider);
                ASSERT_NE(capsule, nullptr);
                EXPECT_NEAR(capsule->GetSize().x, c.size.x, 1e-6f);
                EXPECT_NEAR(capsule->GetSize().y, c.size.y, 1e-6f);
                // The longer side sets the axis: 0.44 by 0.14 must lie horizontally, 0.6 by 0.7
                // must stand upright.
                EXPECT_EQ(capsule->GetDirection(), c.size.x > c.size.y ? Engine::CapsuleDirection2D::Horizontal
                                                                         : Engine::CapsuleDirection2D::Vertical);
                break;
            }
            case Shape::Circle: {
                auto* circle = dynamic_cast<Engine::CircleCollider2D*>(collider);
                ASSERT_NE(circle, nullptr);
                EXPECT_NEAR(circle->GetRadius(), c.size.x, 1e-6f);
                break;
            }
        }
        EXPECT_EQ(go->GetComponent<Engine::Rigidbody2D>(), nullptr) << "no body unless asked";
    }
    // The log is not cleared between the cases, so this one check covers them all.
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Warning), 0);
}

// Two ways of counting meet here. The "takes N numbers" message leaves out the shape word, so
// "box,1,2,3" has 3, while "item N" counts it, so the "a" of "cir,a,0,1" is item 2. A trailing
// comma adds an empty item, and a semicolon does not split: "cir,0;0,1" has 2 numbers, and the
// count is reported instead of the bad number.
TEST_F(ColliderUtilityTest, MalformedDescriptionsBuildNothingAndNameTheirText) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"box,1,2,3", "takes 4 numbers, not 3"},
        {"box,1,2,3,4,5", "takes 4 numbers, not 5"},
        {"cir,0,10", "takes 3 numbers, not 2"},
        {"cap", "takes 4 numbers, not 0"},
        {"tri,0,0,1", "unknown shape \"tri\""},
        {"CIR,0,0,1", "unknown shape \"CIR\""},
        {"cir,a,0,1", "item 2 \"a\" is not a number"},
        {"box,0,0,4px,4", "item 4 \"4px\" is not a number"},
        {"cir,0,0,", "item 4 \"\" is not a number"},
        {"cir,0,0,1,5", "takes 3 numbers, not 4"},
        {"cir,0;0,1", "takes 3 numbers, not 2"},
        {"box,0,0,1,2", nullptr},  // a control: this one is fine
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the warnings of earlier cases would add up and the count of exactly one
        // would fail.
        world.Log().Clear();
        Engine::GameObject* go = Target("CriticalColl");
        Engine::Collider2D* built = ColliderUtility::GenerateCollider(go, c.text, false);
        // A null message marks text that must build. The case ends here because the substring
        // checks below need a message.
        if (!c.says) {
            EXPECT_NE(built, nullptr);
            EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Warning), 0);
            continue;
        }
        EXPECT_EQ(built, nullptr);
        // A null result alone would not show that no half-built collider stayed on the object.
        EXPECT_EQ(go->GetComponent<Engine::Collider2D>(), nullptr);
        EXPECT_TRUE(world.Log().ContainsSubstring("\"" + std::string(c.text) + "\" of CriticalColl"));
        EXPECT_TRUE(world.Log().ContainsSubstring(c.says));
        // Exactly one warning: text with several possible complaints must not log them all.
        EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Warning), 1);
    }
}

// The body does not depend on the shape being valid, only on there being an object and text that
// is not blank.
TEST_F(ColliderUtilityTest, WithRigidAddsOneKinematicBodyEvenWhenTheShapeIsBadButNotForAnEmptyText) {
    Engine::GameObject* area = Target();
    ASSERT_NE(ColliderUtility::GenerateCollider(area, "box,0,40,140,80", true), nullptr);
    auto* body = area->GetComponent<Engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBodyType(), Engine::RigidbodyType2D::Kinematic);
    // A second area on the same object shares the body.
    ASSERT_NE(ColliderUtility::GenerateCollider(area, "cir,20,85,45", true), nullptr);
    // Both calls asked for a body, so the second has to find the first one instead of adding
    // another.
    EXPECT_EQ(area->GetComponents<Engine::Rigidbody2D>().size(), 1u);

    Engine::GameObject* bad = Target();
    EXPECT_EQ(ColliderUtility::GenerateCollider(bad, "box,1,2,3", true), nullptr);
    EXPECT_NE(bad->GetComponent<Engine::Rigidbody2D>(), nullptr);

    // Drops whatever the malformed text above logged, so the zero below speaks only for the empty
    // texts.
    world.Log().Clear();
    Engine::GameObject* none = Target();
    EXPECT_EQ(ColliderUtility::GenerateCollider(none, "", true), nullptr);
    // Text of blanks alone counts as empty: no collider, no body and no warning.
    EXPECT_EQ(ColliderUtility::GenerateCollider(none, "  ", true), nullptr);
    EXPECT_EQ(none->GetComponent<Engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Warning), 0) << "an empty area is not an error";
    // A null object is accepted and gives null, even though the text is valid and a body is asked
    // for.
    EXPECT_EQ(ColliderUtility::GenerateCollider(nullptr, "cir,0,0,1", true), nullptr);
}

/// Hears the first contacts of its object.
class Touches : public Engine::Component, public Engine::IContactListener2D {
public:
    // One name for each trigger entered. The test only asks whether the list is empty, so the
    // number of contacts does not matter.
    std::vector<std::string> others;
    void OnTriggerEnter2D(const Engine::Contact2D& contact) override { others.push_back(contact.OtherName()); }
};

// A bullet just above or beside a wide, low capsule: it touches only where the capsule really is.
TEST_F(ColliderUtilityTest, BuiltCollidersTouchWhereTheirDescriptionPutsThem) {
    // Bullet positions are relative to the area's object, and the bullet has a radius of 0.05. The
    // capsule is centred at height 1 and is 0.5 high, so it ends at 1.25, and a bullet at 1.45
    // reaches down only to 1.40. The box spans -0.65 to 0.85 in x: a bullet at -0.6 is inside, one
    // at -0.8 ends at -0.75. The circle's top is at 1.17, which a bullet at 1.2 reaches with its
    // lower edge at 1.15.
    const struct {
        const char* area;
        Vector2 bullet;
        bool touches;
    } cases[] = {
        {"cap,0,100,150,50", {0, 1.0f}, true},
        {"cap,0,100,150,50", {0, 1.45f}, false},  // an upright capsule 150 wide would reach 1.75
        {"cap,0,100,150,50", {0.7f, 1.0f}, true},
        {"box,10,45,150,90", {-0.6f, 0.1f}, true},
        {"box,10,45,150,90", {-0.8f, 0.1f}, false},  // the offset moves the box right
        {"cir,-35,95,22", {-0.35f, 1.2f}, true},
        {"cir,-35,95,22", {0.0f, 0.95f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " bullet at " << c.bullet.x << "," << c.bullet.y);
        // Placed away from the origin, so a collider that ignored its object's position would miss
        // the bullet.
        Engine::GameObject* area = Target("NormalColl", {20, 0});
        area->SetTag("Monster");
        ASSERT_NE(ColliderUtility::GenerateCollider(area, c.area, true), nullptr);
        Engine::GameObject* bullet = Target("Bullet", Vector2{20, 0} + c.bullet);
        // The bullet gets no body of its own; the area carries the kinematic one for the pair.
        ASSERT_NE(ColliderUtility::GenerateCollider(bullet, "cir,0,0,5", false), nullptr);
        // The listener is in place before the world steps, so the first contact cannot be missed.
        auto* heard = bullet->AddComponent<Touches>();
        world.Step(2);
        EXPECT_EQ(!heard->others.empty(), c.touches);
        // The next case uses the same spot, so this pair must be gone first or its area could
        // touch the new bullet. The extra step gives the removal a frame to finish.
        W().Destroy(area);
        W().Destroy(bullet);
        world.Step();
    }
}

TEST_F(ColliderUtilityTest, EveryDescriptionOfTheShippedTablesBuildsItsCollider) {
    using Korvane::Config::ConfigLoader;
    const auto bullets = ConfigLoader::LoadConfig<Korvane::Config::BulletConfig>(W().GetResources());
    const auto monsters = ConfigLoader::LoadConfig<Korvane::Config::MonsterConfig>(W().GetResources());
    // An empty table would let the loops below pass without checking a single description.
    ASSERT_FALSE(bullets.empty());
    ASSERT_FALSE(monsters.empty());
    // Counts the descriptions tried, whatever came of them; a failed build is reported by its own
    // check.
    int built = 0;
    for (const auto& b : bullets) {
        SCOPED_TRACE("bullet " + std::to_string(b.Id) + " Collision \"" + b.Collision + "\"");
        EXPECT_NE(ColliderUtility::GenerateCollider(Target("Bullet"), b.Collision, false), nullptr);
        ++built;
    }
    for (const auto& m : monsters) {
        EXPECT_FALSE(m.NormalColl1.empty()) << "monster " << m.Id << " has no main hit area";
        EXPECT_FALSE(m.CrtColl.empty()) << "monster " << m.Id << " has no vital area";
        // Pointers let one loop body serve the three areas without copying their text.
        for (const std::string* area : {&m.NormalColl1, &m.NormalColl2, &m.CrtColl}) {
            if (area->empty()) continue;  // a monster may go without its second area
            SCOPED_TRACE("monster " + std::to_string(m.Id) + " area \"" + *area + "\"");
            EXPECT_NE(ColliderUtility::GenerateCollider(Target(), *area, true), nullptr);
            ++built;
        }
    }
    // Each bullet adds one and each monster one for every area it has. With 10 bullets and 5
    // monsters of one area each the count would be 15, which is not above 15, so some monster must
    // have a further area.
    EXPECT_GT(built, int(bullets.size() + monsters.size()));
    EXPECT_EQ(world.Log().CountAtLevel(Engine::LogLevel::Warning), 0);
}

}  // namespace
