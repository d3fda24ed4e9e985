target_sources(game_tests PRIVATE
  autoplay/AimSolverTest.cpp
  autoplay/WholeStageTest.cpp)
