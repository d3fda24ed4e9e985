target_sources(game_tests PRIVATE
  bullets/EffectTextTest.cpp
  bullets/BulletInfoTest.cpp
  bullets/BulletEffectRollerTest.cpp
  bullets/BulletManagerTest.cpp
  bullets/BulletManagerShotTest.cpp)
