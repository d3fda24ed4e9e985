target_sources(game PRIVATE
  gate/GateModule.cpp
  gate/LoginDebugPanel.cpp
  gate/PlatformBootstrap.cpp)
