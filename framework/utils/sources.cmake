target_sources(framework PRIVATE
  utils/FileUtils.cpp
  utils/Gb2312SecondLevelInitials.cpp
  utils/JsonDataManager.cpp
  utils/LIBFile.cpp
  utils/LIBStringUtil.cpp
  utils/SmartInt.cpp
  utils/TransformExtension.cpp)
