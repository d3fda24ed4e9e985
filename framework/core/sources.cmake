target_sources(framework PRIVATE
  core/UiViewControllerCenter.cpp
  core/UIComponentProvider.cpp
  core/ViewControllerBase.cpp
  core/UIRoot.cpp
  core/UiHandlerSet.cpp)
