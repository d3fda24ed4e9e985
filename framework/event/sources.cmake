target_sources(framework PRIVATE
  event/UiEventArgs.cpp
  event/UiEventHandler.cpp
  event/EventHandler.cpp)
