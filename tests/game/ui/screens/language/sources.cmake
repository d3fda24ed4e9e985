target_sources(game_tests PRIVATE
  ui/screens/language/LanguageScreensTest.cpp)
