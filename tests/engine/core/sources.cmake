target_sources(engine_tests PRIVATE
  core/HookOrderTest.cpp
  core/DestructionTest.cpp
  core/TransformTest.cpp
  core/TransformPlacementTest.cpp
  core/RoutineTest.cpp
  core/TaskTest.cpp
  core/TaskLifetimeTest.cpp
  core/LifetimeTest.cpp
  core/SingletonTest.cpp
  core/ClockRandomTest.cpp
  core/TypeLookupTest.cpp
  core/HookWalkTest.cpp
  core/ActivityTest.cpp
  core/MathTest.cpp)
