target_sources(engine PRIVATE
  anim/AnimationClip.cpp
  anim/AnimationModule.cpp
  anim/Animator.cpp
  anim/AnimatorController.cpp
  anim/AnimatorSystem.cpp)
