target_sources(engine PRIVATE
  content/AssetFileSystem.cpp
  content/Resources.cpp
  content/Template.cpp)
