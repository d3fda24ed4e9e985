target_sources(engine PRIVATE
  physics/BoxCollider2D.cpp
  physics/CapsuleCollider2D.cpp
  physics/CircleCollider2D.cpp
  physics/Collider2D.cpp
  physics/PhysicsModule.cpp
  physics/PhysicsWorld2D.cpp
  physics/Rigidbody2D.cpp)
