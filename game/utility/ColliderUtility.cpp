/*
 * Turns a configuration text into a collider on a game object. Read does all the checking and
 * scaling and reports failure through a reason string; Parse adds a log warning when there is a
 * reason; GenerateCollider calls Parse and turns the result into a component. Lengths are in world
 * units from Read onwards, so the later steps do no scaling of their own.
 */
#include "game/utility/ColliderUtility.h"

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/utils/LIBStringUtil.h"

namespace Korvane {

using Engine::Vector2;

namespace {

// The items between commas, each without the blanks around it.
std::vector<std::string_view> Split(std::string_view text) {
    // The items are views, not copies, so the text passed in must outlive the returned list.
    std::vector<std::string_view> items = LIBStringUtil::SplitKeepEmpty(text, ',');
    for (std::string_view& item : items) item = LIBStringUtil::Trim(item);
    return items;
}

// The whole item is the number ("12px" is not one), "." its decimal point whatever the locale.
bool ReadNumber(std::string_view item, float& out) {
    const auto value = LIBStringUtil::ParseFloat(item);
    // On failure out keeps its old value.
    if (value) out = *value;
    return value.has_value();
}

}  // namespace

std::optional<ColliderDescription> ColliderUtility::Read(const std::string& description, std::string& why) {
    // Parse tells an empty description from a malformed one by whether why is empty, so text left
    // from an earlier call must go.
    why.clear();
    if (LIBStringUtil::Trim(description).empty()) return std::nullopt;
    const std::vector<std::string_view> items = Split(description);

    ColliderDescription out;
    // Counts the shape name too, hence the "- 1" in the message below.
    size_t expected = 0;
    if (items[0] == "box") {
        out.shape = ColliderDescription::Shape::Box;
        expected = 5;
    } else if (items[0] == "cap") {
        out.shape = ColliderDescription::Shape::Capsule;
        expected = 5;
    } else if (items[0] == "cir") {
        out.shape = ColliderDescription::Shape::Circle;
        expected = 4;
    } else {
        why = "unknown shape \"" + std::string(items[0]) + "\" (box, cap or cir)";
        return std::nullopt;
    }
    // This check also bounds the loop below: at most 5 items means at most index 3 in numbers.
    if (items.size() != expected) {
        why = std::string(items[0]) + " takes " + std::to_string(expected - 1) + " numbers, not " +
              std::to_string(items.size() - 1);
        return std::nullopt;
    }
    float numbers[4] = {};
    for (size_t i = 1; i < items.size(); ++i) {
        if (!ReadNumber(items[i], numbers[i - 1])) {
            why = "item " + std::to_string(i + 1) + " \"" + std::string(items[i]) + "\" is not a number";
            return std::nullopt;
        }
        // A flat or inside-out shape gives Box2D degenerate geometry (no area, no normal to push along).
        if (i >= 3 && !(numbers[i - 1] > 0)) {
            // Offsets (items 2 and 3) may be zero or negative. The negated comparison also rejects
            // a NaN, which "<= 0" would let through.
            why = "item " + std::to_string(i + 1) + " \"" + std::string(items[i]) + "\": sizes must be above 0";
            return std::nullopt;
        }
    }
    // "box,50,-20,100,40" gives offset (0.5, -0.2) and size (1, 0.4); "cir,0,0,25" gives size
    // (0.25, 0.25).
    const float scale = 1 / PixelsPerUnit;
    out.offset = Vector2{numbers[0], numbers[1]} * scale;
    out.size = out.shape == ColliderDescription::Shape::Circle ? Vector2{numbers[2], numbers[2]} * scale
                                                               : Vector2{numbers[2], numbers[3]} * scale;
    return out;
}

std::optional<ColliderDescription> ColliderUtility::Parse(const std::string& description, const std::string& owner) {
    std::string why;
    auto out = Read(description, why);
    if (!out && !why.empty())
        Engine::Log::Warning("ColliderUtility: collider description \"" + description + "\"" +
                             (owner.empty() ? "" : " of " + owner) + ": " + why + "; no collider");
    return out;
}

Engine::Collider2D* ColliderUtility::GenerateCollider(Engine::GameObject* target, const std::string& description,
                                                      bool withRigid) {
    // Leaves before the rigid body step, so an empty description adds nothing even with withRigid.
    if (!target || LIBStringUtil::Trim(description).empty()) return nullptr;
    Engine::Collider2D* collider = nullptr;
    if (auto d = Parse(description, target->Name())) {
        switch (d->shape) {
            case ColliderDescription::Shape::Box: {
                auto* box = target->AddComponent<Engine::BoxCollider2D>();
                box->SetSize(d->size);
                collider = box;
                break;
            }
            case ColliderDescription::Shape::Capsule: {
                auto* capsule = target->AddComponent<Engine::CapsuleCollider2D>();
                capsule->SetSize(d->size);
                // Round ends along the longer side: a wide capsule standing upright would be a circle as wide.
                capsule->SetDirection(d->size.x > d->size.y ? Engine::CapsuleDirection2D::Horizontal
                                                            : Engine::CapsuleDirection2D::Vertical);
                collider = capsule;
                break;
            }
            case ColliderDescription::Shape::Circle: {
                auto* circle = target->AddComponent<Engine::CircleCollider2D>();
                circle->SetRadius(d->Radius());
                collider = circle;
                break;
            }
        }
        // Relies on the switch having a case for every Shape; a new shape without one would arrive
        // here with a null collider.
        collider->SetOffset(d->offset);
    }
    // Outside the block above on purpose of order: a malformed description still gets its body.
    if (withRigid) {
        auto* body = target->GetComponent<Engine::Rigidbody2D>();
        // An existing body is reused, but its type is overwritten below.
        if (!body) body = target->AddComponent<Engine::Rigidbody2D>();
        body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    }
    return collider;
}

}  // namespace Korvane
