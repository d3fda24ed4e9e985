target_sources(framework PRIVATE
  manager/UIType.cpp
  manager/UICreateManager.cpp
  manager/ContextManager.cpp
  manager/UIMaskManager.cpp)
