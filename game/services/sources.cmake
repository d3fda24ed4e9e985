target_sources(game PRIVATE
  services/AdManager.cpp
  services/HttpManager.cpp
  services/OfflineCheck.cpp
  services/OnlineTimeKeeper.cpp
  services/RewardedAdClient.cpp
  services/ServerTime.cpp
  services/TimeResponse.cpp)
