target_sources(framework PRIVATE
  manager/UIType.cpp)
