target_sources(game_tests PRIVATE
  field/AnimationCallbacksTest.cpp
  field/BattlefieldShotTest.cpp
  field/CameraManagerTest.cpp
  field/DamageNumbersTest.cpp
  field/HpBarTest.cpp
  field/LoopMapTest.cpp
  field/WidgetsTest.cpp)
