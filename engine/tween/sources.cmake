target_sources(engine PRIVATE
  tween/Ease.cpp
  tween/Tween.cpp
  tween/TweenCore.cpp
  tween/TweenGraphics.cpp
  tween/TweenTargets.cpp)
