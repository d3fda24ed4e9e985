#pragma once
/// ColliderUtility: builds the engine collider a configuration table describes, for bullets and for the
/// monsters' hit areas. A description is "box,x,y,w,h", "cap,x,y,w,h" or "cir,x,y,r": offset and size in
/// design pixels (100 to a world unit), "." as decimal point.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class Collider2D;
class GameObject;
}  // namespace Engine

namespace Korvane {

struct ColliderDescription {
    enum class Shape { Box, Capsule, Circle };
    Shape shape = Shape::Box;
    Engine::Vector2 offset;  ///< world units
    Engine::Vector2 size;    ///< world units; a circle's is (radius, radius)
    float Radius() const { return size.x; }
};

class ColliderUtility {
public:
    /// Reads a description into world units. Nothing, with a warning naming the text (and `owner` when given),
    /// for an unknown shape, the wrong number of items, an item that is not a number or a size not above 0;
    /// nothing, silently, for an empty text.
    static std::optional<ColliderDescription> Parse(const std::string& description, const std::string& owner = "");
    /// The same reading without the log, for the data check: nothing for an empty text (why stays empty) or a
    /// malformed one (why says what is wrong). Offsets and sizes must be finite floats, sizes above 0.
    static std::optional<ColliderDescription> Read(const std::string& description, std::string& why);

    /// Adds the described collider to target and returns it; nullptr for an empty or malformed description.
    /// withRigid adds a kinematic Rigidbody2D to target too (or makes its own one kinematic), also when the
    /// description is malformed, though not when it is empty.
    static Engine::Collider2D* GenerateCollider(Engine::GameObject* target, const std::string& description,
                                                bool withRigid);

    static constexpr float PixelsPerUnit = 100;
};

}  // namespace Korvane
