target_sources(game_tests PRIVATE
  ui/screens/settings/SettingsScreenTest.cpp)
