target_sources(game_tests PRIVATE
  autoplay/AimSolverTest.cpp
  autoplay/BattlefieldPlayShotTest.cpp
  autoplay/PadAimTest.cpp
  autoplay/ReforgePlayTest.cpp
  autoplay/ReserveSwapPlayTest.cpp
  autoplay/WholeStageTest.cpp)
