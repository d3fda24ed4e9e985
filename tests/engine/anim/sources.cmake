target_sources(engine_tests PRIVATE
  anim/AnimatorTest.cpp
  anim/AnimationDataTest.cpp
  anim/AnimatorShortcutsTest.cpp)
