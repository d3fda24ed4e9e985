target_sources(game_tests PRIVATE
  data/ConfigLoaderTest.cpp
  data/DataCacheTest.cpp
  data/DataCheckTest.cpp
  data/ProgressFileTest.cpp
  data/SpriteAssetCacheTest.cpp)
