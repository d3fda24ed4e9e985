target_sources(game_tests PRIVATE
  ui/screens/splash/SplashGateTest.cpp)
