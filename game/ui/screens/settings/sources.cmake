target_sources(game PRIVATE
  ui/screens/settings/SettingsModule.cpp
  ui/screens/settings/SettingsView.cpp
  ui/screens/settings/SettingsViewController.cpp
  ui/screens/pause/PauseView.cpp
  ui/screens/pause/PauseViewController.cpp)
