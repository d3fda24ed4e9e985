target_sources(framework PRIVATE
  views/BaseView.cpp
  views/BaseGameView.cpp
  views/AnimateView.cpp
  views/UIViewLucenyType.cpp)
