target_sources(game PRIVATE
  ui/screens/splash/PrincipleView.cpp
  ui/screens/splash/SplashAnima.cpp
  ui/screens/splash/SplashModule.cpp)
