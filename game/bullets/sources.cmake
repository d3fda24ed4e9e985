target_sources(game PRIVATE
  bullets/BulletSp.cpp
  bullets/EffectText.cpp
  bullets/BulletInfo.cpp
  bullets/BulletEffectRoller.cpp
  bullets/BulletManager.cpp
  bullets/BulletsModule.cpp)
