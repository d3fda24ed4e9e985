#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {

// One physics world per World. The frame loop's system owns it, so it goes when the World does.
std::vector<std::pair<uint64_t, std::weak_ptr<PhysicsWorld2D>>>& Registry() {
    static std::vector<std::pair<uint64_t, std::weak_ptr<PhysicsWorld2D>>> registry;
    return registry;
}

// Box2D asserts on degenerate shapes; a collider of size 0 is kept as a speck instead.
constexpr float minExtent = 0.5f * b2_linearSlop;

float WrapPi(float radians) {
    return std::remainder(radians, 2.0f * b2_pi);
}

bool IsNonStatic(const Rigidbody2D* body) {
    return body && body->GetBodyType() != RigidbodyType2D::Static;
}

}  // namespace

struct PhysicsWorld2D::Impl : b2ContactListener, b2ContactFilter {
    // One Box2D body per collider, placed at the collider object's world pose. Every Box2D body is dynamic
    // (Box2D only pairs bodies when one is) and every fixture a sensor: the engine's own body types decide
    // which pairs count (ShouldCollide), and the world is only ever stepped with dt = 0, which finds and
    // updates contacts without integrating anything.
    struct Entry {
        Collider2D* collider = nullptr;
        Ref<Collider2D> ref;
        Rigidbody2D* owner = nullptr;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        ColliderShape2D shape;
        b2Vec2 position{0, 0};
        float angle = 0;  // unwrapped, so a sweep never turns the long way round
        b2Vec2 prevPosition{0, 0};
        float prevAngle = 0;
        bool placed = false;  // has a pose from an earlier step
        bool moved = false;   // moved during this step (and has a previous pose to sweep from)
        b2AABB swept{};
        size_t index = 0;     // position in entries
        int sweptProxy = -1;
    };

    struct Begin {
        Ref<Collider2D> a, b;
        float time = 1;  // fraction of the frame at which the pair began to touch
    };

    World& world;
    b2World b2{b2Vec2(0, 0)};
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<const GameObject*, Rigidbody2D*> rigidbodies;
    std::vector<Rigidbody2D*> bodyList;
    std::vector<Rigidbody2D*> bodiesToMove;  // MoveBodies' copy of bodyList, kept for its capacity
    // Something was pushed into Box2D (a body made, moved or reshaped, a pair refiltered) since its last step.
    // Without that its step finds nothing new: every contact would be evaluated as it was. Any new call that
    // changes a Box2D body or fixture (a sensor flag, a body enabled) must set it too, or its step is skipped.
    bool pushed = false;
    std::vector<std::pair<Entry*, Entry*>> recorded;  // filled inside Box2D's step only
    b2DynamicTree sweptTree;
    std::vector<Entry*> moved;  // SweepMoved's scratch lists, kept for their capacity
    std::vector<Entry*> found;

    explicit Impl(World& w) : world(w) {
        b2.SetAllowSleeping(false);
        b2.SetContinuousPhysics(false);
        b2.SetContactListener(this);
        b2.SetContactFilter(this);
    }

    ~Impl() override {
        b2.SetContactListener(nullptr);
        for (auto& e : entries) e->collider->entry = nullptr;
    }

    static Entry* EntryOf(const b2Fixture* fixture) {
        return reinterpret_cast<Entry*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }

    // ---- Box2D callbacks: record only ------------------------------------------------------------------
    void BeginContact(b2Contact* contact) override {
        recorded.emplace_back(EntryOf(contact->GetFixtureA()), EntryOf(contact->GetFixtureB()));
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override { return Pairs(*EntryOf(fa), *EntryOf(fb)); }

    static bool Pairs(const Entry& a, const Entry& b) {
        if (a.owner && a.owner == b.owner) return false;
        return IsNonStatic(a.owner) || IsNonStatic(b.owner);
    }

    // ---- bodies -------------------------------------------------------------------------------------
    Rigidbody2D* OwnerOf(const Collider2D& collider) const {
        if (rigidbodies.empty()) return nullptr;
        for (const Transform* t = collider.GetTransform(); t; t = t->GetParent()) {
            auto it = rigidbodies.find(t->GetGameObject());
            if (it != rigidbodies.end()) return it->second;
        }
        return nullptr;
    }

    static void ApplyShape(b2Shape& shape, const ColliderShape2D& s) {
        if (s.kind == ColliderShape2D::Kind::Circle) {
            auto& circle = static_cast<b2CircleShape&>(shape);
            circle.m_p.Set(s.center.x, s.center.y);
            circle.m_radius = std::max(s.radius, minExtent);
            return;
        }
        auto& polygon = static_cast<b2PolygonShape&>(shape);
        polygon.SetAsBox(std::max(s.halfExtents.x, minExtent), std::max(s.halfExtents.y, minExtent),
                         b2Vec2(s.center.x, s.center.y), 0);
        // A capsule is a thin box with rounded skin; a plain box keeps Box2D's own thin skin.
        polygon.m_radius = s.radius > 0 ? s.radius : b2_polygonRadius;
    }

    ColliderShape2D ShapeFor(const Collider2D& collider) const {
        return collider.ComputeShape(collider.GetTransform()->GetLossyScale());
    }

    void Add(Collider2D& collider) {
        if (collider.entry) return;
        auto entry = std::make_unique<Entry>();
        Entry* e = entry.get();
        e->collider = &collider;
        e->ref = &collider;
        e->owner = OwnerOf(collider);
        e->index = entries.size();
        e->shape = ShapeFor(collider);
        ReadPose(*e);

        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = e->position;
        def.angle = e->angle;
        def.allowSleep = false;
        def.gravityScale = 0;
        e->body = b2.CreateBody(&def);

        b2FixtureDef fixture;
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2Shape* shape = &polygon;
        if (e->shape.kind == ColliderShape2D::Kind::Circle) shape = &circle;
        ApplyShape(*shape, e->shape);
        fixture.shape = shape;
        fixture.isSensor = true;
        fixture.density = 0;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(e);
        e->fixture = e->body->CreateFixture(&fixture);

        collider.entry = e;
        entries.push_back(std::move(entry));
        pushed = true;
    }

    void Remove(Collider2D& collider) {
        auto* e = static_cast<Entry*>(collider.entry);
        if (!e) return;
        collider.entry = nullptr;
        // Destroying the body outside Box2D's step is safe; its contacts end with it.
        b2.DestroyBody(e->body);
        const size_t i = e->index;
        if (i + 1 != entries.size()) {
            std::swap(entries[i], entries.back());
            entries[i]->index = i;
        }
        entries.pop_back();
    }

    void Refilter(Entry& e) {
        pushed = true;
        e.fixture->Refilter();
        // Refilter only marks the proxy; moving the body in place makes the next step look for new pairs.
        e.body->SetTransform(e.body->GetPosition(), e.body->GetAngle());
    }

    void Refilter(Rigidbody2D* body) {
        for (auto& e : entries)
            if (e->owner == body) Refilter(*e);
    }

    void ReadPose(Entry& e) const {
        const Transform* t = e.collider->GetTransform();
        const Vector3 p = t->GetPosition();
        e.position.Set(p.x, p.y);
        const float target = t->GetRotation() * Mathf::Deg2Rad;
        e.angle = e.placed ? e.angle + WrapPi(target - e.angle) : target;
    }

    // ---- step ---------------------------------------------------------------------------------------
    void MoveBodies(Vector2 gravity, float dt) {
        if (dt <= 0) return;
        bodiesToMove.assign(bodyList.begin(), bodyList.end());
        for (Rigidbody2D* rb : bodiesToMove) {
            if (rb->GetBodyType() == RigidbodyType2D::Static) continue;
            Vector2 v = rb->GetVelocity();
            if (rb->GetBodyType() == RigidbodyType2D::Dynamic) {
                v += gravity * (rb->GetGravityScale() * dt);
                rb->SetVelocity(v);
            }
            Transform* t = rb->GetTransform();
            if (v.x != 0 || v.y != 0) {
                const Vector3 p = t->GetPosition();
                t->SetPosition({p.x + v.x * dt, p.y + v.y * dt, p.z});
            }
            if (rb->GetAngularVelocity() != 0) t->SetRotation(t->GetRotation() + rb->GetAngularVelocity() * dt);
        }
    }

    void SyncColliders() {
        for (auto& entry : entries) {
            Entry& e = *entry;
            Rigidbody2D* owner = OwnerOf(*e.collider);
            if (owner != e.owner) {
                e.owner = owner;
                Refilter(e);
            }
            const b2Vec2 oldPosition = e.position;
            const float oldAngle = e.angle;
            ReadPose(e);
            const bool poseChanged = e.placed && (oldPosition != e.position || oldAngle != e.angle);
            const ColliderShape2D shape = ShapeFor(*e.collider);
            const bool shapeChanged = !(shape == e.shape);
            if (shapeChanged) {
                e.shape = shape;
                ApplyShape(*e.fixture->GetShape(), shape);
            }
            e.moved = poseChanged;
            e.prevPosition = e.placed ? oldPosition : e.position;
            e.prevAngle = e.placed ? oldAngle : e.angle;
            // SetTransform also refreshes the broad-phase boxes, which a changed shape needs too.
            if (poseChanged || shapeChanged || !e.placed) {
                e.body->SetTransform(e.position, e.angle);
                pushed = true;
            }
            e.placed = true;
        }
    }

    b2Sweep SweepOf(const Entry& e) const {
        b2Sweep s;
        s.localCenter.SetZero();
        s.c0 = e.prevPosition;
        s.a0 = e.prevAngle;
        s.c = e.position;
        s.a = e.angle;
        s.alpha0 = 0;
        return s;
    }

    // Fraction of the frame at which the two began to touch; touching = false when they never did.
    float TimeOfImpact(const Entry& a, const Entry& b, bool& touching) const {
        b2TOIInput input;
        input.proxyA.Set(a.fixture->GetShape(), 0);
        input.proxyB.Set(b.fixture->GetShape(), 0);
        input.sweepA = SweepOf(a);
        input.sweepB = SweepOf(b);
        input.tMax = 1;
        b2TOIOutput output;
        b2TimeOfImpact(&output, &input);
        touching = output.state == b2TOIOutput::e_touching;
        return touching ? output.t : 1.0f;
    }

    static bool IsTouchingNow(const Entry& a, const Entry& b) {
        for (const b2ContactEdge* edge = a.body->GetContactList(); edge; edge = edge->next)
            if (edge->other == b.body && edge->contact->IsTouching()) return true;
        return false;
    }

    b2AABB SweptBox(const Entry& e) const {
        b2AABB from, to;
        const b2Shape* shape = e.fixture->GetShape();
        shape->ComputeAABB(&from, b2Transform(e.prevPosition, b2Rot(e.prevAngle)), 0);
        shape->ComputeAABB(&to, b2Transform(e.position, b2Rot(e.angle)), 0);
        b2AABB box;
        box.Combine(from, to);
        return box;
    }

    // A collider that moved may have passed through another within the frame without touching it at either
    // end; Box2D's overlap test misses those, so each moved collider is swept against the ones its path meets.
    void SweepMoved(std::vector<Begin>& begins) {
        moved.clear();
        for (auto& e : entries)
            if (e->moved) moved.push_back(e.get());
        if (moved.empty()) return;

        auto consider = [&](Entry& a, Entry& b) {
            if (!Pairs(a, b) || IsTouchingNow(a, b)) return;
            bool touching = false;
            const float t = TimeOfImpact(a, b, touching);
            if (touching) begins.push_back({a.ref, b.ref, t});
        };

        // A lone mover has no other path to meet: the tree of paths is only needed for two or more.
        const bool severalMove = moved.size() > 1;
        for (Entry* e : moved) {
            e->swept = SweptBox(*e);
            if (severalMove) e->sweptProxy = sweptTree.CreateProxy(e->swept, e);
        }
        for (Entry* e : moved) {
            // Against colliders that stayed put: the world's own tree holds them where they are.
            struct StillQuery : b2QueryCallback {
                StillQuery(Entry* e, std::vector<Entry*>& list) : self(e), found(list) {}
                Entry* self;
                std::vector<Entry*>& found;
                bool ReportFixture(b2Fixture* fixture) override {
                    Entry* other = EntryOf(fixture);
                    if (other != self && !other->moved) found.push_back(other);
                    return true;
                }
            } still(e, found);
            found.clear();
            b2.QueryAABB(&still, e->swept);
            for (Entry* other : found) consider(*e, *other);

            // Against other moving colliders: both paths, each pair once.
            struct MovingQuery {
                const b2DynamicTree* tree;
                Entry* self;
                std::vector<Entry*>& found;
                bool QueryCallback(int32 proxy) {
                    auto* other = static_cast<Entry*>(tree->GetUserData(proxy));
                    if (other->index > self->index) found.push_back(other);
                    return true;
                }
            } moving{&sweptTree, e, found};
            if (!severalMove) continue;
            found.clear();
            sweptTree.Query(&moving, e->swept);
            for (Entry* other : found) consider(*e, *other);
        }
        if (!severalMove) return;
        for (Entry* e : moved) {
            sweptTree.DestroyProxy(e->sweptProxy);
            e->sweptProxy = -1;
        }
    }

    static bool Usable(const Collider2D* c) {
        return c && !c->IsDoomed() && c->IsActiveAndEnabled() && !c->GetGameObject()->IsDoomed();
    }

    static void Notify(GameObject* object, const Contact2D& contact) {
        std::vector<Ref<Component>> listeners;
        for (auto& c : object->Components())
            if (dynamic_cast<IContactListener2D*>(c.get())) listeners.emplace_back(c.get());
        for (auto& ref : listeners) {
            Component* c = ref.Get();
            if (!c || c->IsDoomed() || !c->IsActiveAndEnabled()) continue;
            dynamic_cast<IContactListener2D*>(c)->OnTriggerEnter2D(contact);
        }
    }

    // Tells one side: the components of its collider's object, then of its body's object when that differs.
    void Deliver(Collider2D* self, Collider2D* other) {
        Contact2D contact;
        contact.collider = self;
        contact.otherCollider = other;
        contact.other = other->GetGameObject();
        contact.otherRigidbody = OwnerOf(*other);
        Rigidbody2D* body = OwnerOf(*self);
        GameObject* own = self->GetGameObject();
        Notify(own, contact);
        if (body && body->GetGameObject() != own && !body->IsDoomed() && !self->IsDoomed())
            Notify(body->GetGameObject(), contact);
    }

    void Dispatch(std::vector<Begin>& begins) {
        std::stable_sort(begins.begin(), begins.end(), [](const Begin& x, const Begin& y) { return x.time < y.time; });
        for (const Begin& begin : begins) {
            // A hook may have disabled or destroyed either side since the step: such contacts are dropped.
            if (!Usable(begin.a.Get()) || !Usable(begin.b.Get())) continue;
            Deliver(begin.a.Get(), begin.b.Get());
            // The first side's hooks may switch their own collider off (a bullet does): the other side
            // still hears of the contact that happened, unless the first side is gone altogether.
            Collider2D* a = begin.a.Get();
            Collider2D* b = begin.b.Get();
            if (a && !a->IsDoomed() && Usable(b)) Deliver(b, a);
        }
    }

    void Step(Vector2 gravity) {
        MoveBodies(gravity, world.GetClock().DeltaTime());
        SyncColliders();

        recorded.clear();
        if (pushed) b2.Step(0, 1, 1);
        pushed = false;

        std::vector<Begin> begins;
        begins.reserve(recorded.size());
        for (auto [a, b] : recorded) {
            bool touching = false;
            float t = 1;
            if (a->moved || b->moved) {
                t = TimeOfImpact(*a, *b, touching);
                if (!touching) t = 1;
            }
            begins.push_back({a->ref, b->ref, t});
        }
        recorded.clear();
        SweepMoved(begins);
        Dispatch(begins);
    }
};

PhysicsWorld2D& PhysicsWorld2D::For(World& world) {
    if (PhysicsWorld2D* found = Find(world)) return *found;
    auto& registry = Registry();
    std::erase_if(registry, [](auto& entry) { return entry.second.expired(); });
    auto physics = std::make_shared<PhysicsWorld2D>(world);
    registry.emplace_back(world.Serial(), physics);
    world.AddSystem(FramePhase::Physics, [physics] { physics->Step(); });
    return *physics;
}

PhysicsWorld2D* PhysicsWorld2D::Find(const World& world) {
    for (auto& [serial, weak] : Registry())
        if (serial == world.Serial())
            if (auto physics = weak.lock()) return physics.get();
    return nullptr;
}

PhysicsWorld2D::PhysicsWorld2D(World& w) : world(w), impl(std::make_unique<Impl>(w)) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::Step() { impl->Step(gravity); }
size_t PhysicsWorld2D::ColliderCount() const { return impl->entries.size(); }
void PhysicsWorld2D::AddCollider(Collider2D& collider) { impl->Add(collider); }
void PhysicsWorld2D::RemoveCollider(Collider2D& collider) { impl->Remove(collider); }

void PhysicsWorld2D::AddRigidbody(Rigidbody2D& body) {
    auto [it, added] = impl->rigidbodies.emplace(body.GetGameObject(), &body);
    if (!added) {
        Log::Warning("Rigidbody2D: " + body.GetGameObject()->Name() + " already has a body; the second is ignored");
        return;
    }
    impl->bodyList.push_back(&body);
    // Colliders pick their new owner up at the next step.
}

void PhysicsWorld2D::RemoveRigidbody(Rigidbody2D& body) {
    auto it = impl->rigidbodies.find(body.GetGameObject());
    if (it == impl->rigidbodies.end() || it->second != &body) return;
    impl->rigidbodies.erase(it);
    std::erase(impl->bodyList, &body);
    for (auto& e : impl->entries)
        if (e->owner == &body) {
            e->owner = nullptr;
            impl->Refilter(*e);
        }
}

void PhysicsWorld2D::RigidbodyChanged(Rigidbody2D& body) { impl->Refilter(&body); }

Rigidbody2D* PhysicsWorld2D::FindOwner(const Collider2D& collider) const { return impl->OwnerOf(collider); }

}  // namespace Engine
