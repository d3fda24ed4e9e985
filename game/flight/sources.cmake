target_sources(game PRIVATE
  flight/Bullet.cpp
  flight/BulletCollider.cpp
  flight/BulletFactory.cpp
  flight/BulletMove.cpp
  flight/DamageCalculater.cpp
  flight/FlightModule.cpp)
