target_sources(engine PRIVATE
  content/AssetFileSystem.cpp
  content/JsonRead.cpp
  content/Resources.cpp
  content/Template.cpp)
