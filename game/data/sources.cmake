target_sources(game PRIVATE
  data/ActScript.cpp
  data/ConfigLoader.cpp
  data/ConfigRecords.cpp
  data/DataCache.cpp
  data/DataCheck.cpp
  data/DataModule.cpp
  data/JsonRecorder.cpp
  data/PlayerInfo.cpp
  data/SaveWriter.cpp
  data/SpriteAssetCache.cpp)
