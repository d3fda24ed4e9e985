target_sources(engine_tests PRIVATE
  tween/EaseTest.cpp
  tween/GraphicTweenTest.cpp
  tween/TweenTest.cpp
  tween/SequenceTest.cpp)
